#!/usr/bin/env bash
# Builds and packs three of the release's files cheaply (a static musl
# tarball, a win64 zip, this machine's .deb), writes each one's SBOM with
# scripts/sbom twice, in other time zones and locales, and checks that the
# two are the same bytes and that scripts/check-sbom passes them; then
# doctors them, one fault a row, and checks that scripts/check-sbom refuses
# each with the reason it prints.
# Usage: sbom_test.sh SOURCE_DIR CMAKE
set -euo pipefail
source=$1 cmake=$2
source "$source/tests/missing_program.sh"

command -v musl-gcc >/dev/null ||
  missing_program "musl (musl-dev, musl-tools) is not installed: no SBOM of a static tarball was checked"
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  missing_program "MinGW-w64 for x86-64 (g++-mingw-w64-x86-64-posix) is not installed: no SBOM of a zip was checked"
[ -d "$source/scripts/sbom-check/node_modules" ] ||
  missing_program "the SBOM validator is not installed (npm ci --prefix scripts/sbom-check): no SBOM was checked"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH=1767225600

# pack NAME GENERATOR CMAKE_ARGUMENT...: NAME's tree, built and packed
# into $scratch/NAME/packages/.
pack() {
  local tree=$scratch/$1 generator=$2
  shift 2
  { "$cmake" -S "$source" -B "$tree" -G Ninja -DBUILD_TESTING=OFF "$@" &&
    "$cmake" --build "$tree" &&
    cpack --config "$tree/CPackConfig.cmake" -G "$generator" -B "$tree/packages"; } >"$tree.log" 2>&1 ||
    { cat "$tree.log"; exit 1; }
}
pack musl TGZ -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/x86_64-linux-musl.cmake" -DSBPAGE_STATIC=ON
pack windows ZIP -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchains/x86_64-w64-mingw32.cmake"
pack native DEB
version=$(sed -n 's/^SBPAGE_VERSION:[A-Z]*=//p' "$scratch/native/CMakeCache.txt")
tarball=$(echo "$scratch"/musl/packages/*.tar.gz) zip=$(echo "$scratch"/windows/packages/*.zip)
deb=$(echo "$scratch"/native/packages/*.deb)
source_tarball=$scratch/sbpage-$version.tar.gz
# The check reads no more of the source tarball than its name and bytes.
tar -C "$source" -czf "$source_tarball" README.md

# sound NAME FILE [LINKMAP]: FILE's SBOM, as $scratch/NAME.cdx.json, the
# same bytes whatever the time zone and locale, and passed by the check.
sound() {
  local name=$1 file=$2
  shift 2
  "$source/scripts/sbom" "$file" "$version" "$SOURCE_DATE_EPOCH" "$@" >"$scratch/$name.cdx.json"
  TZ=Asia/Kolkata LC_ALL=C.UTF-8 "$source/scripts/sbom" "$file" "$version" "$SOURCE_DATE_EPOCH" "$@" >"$scratch/$name.again"
  cmp "$scratch/$name.cdx.json" "$scratch/$name.again" || { echo "$name: two runs of scripts/sbom differ"; exit 1; }
  "$source/scripts/check-sbom" "$scratch/$name.cdx.json" "$file" "$@" ||
    { echo "$name: scripts/check-sbom refuses the SBOM scripts/sbom wrote"; exit 1; }
}
sound tarball "$tarball" "$scratch/musl/sbpage.map"
sound zip "$zip" "$scratch/windows/sbpage.map"
sound deb "$deb" "$scratch/native/sbpage.map"
sound source "$source_tarball"

musl="musl-dev $(dpkg-query -W -f '${Version}' musl-dev:amd64)"
mingw="mingw-w64-x86-64-dev $(dpkg-query -W -f '${Version}' mingw-w64-x86-64-dev)"
sbpage='.components[] | select(.name == "sbpage")'
failures=0
# refused WHY SBOM JQ REASON FILE [LINKMAP]: the SBOM doctored by the jq
# program JQ is refused for FILE, and what check-sbom prints holds REASON.
refused() {
  local why=$1 sbom=$scratch/$2.cdx.json program=$3 reason=$4 doctored=$scratch/doctored.json
  shift 4
  jq "$program" "$sbom" >"$doctored"
  if "$source/scripts/check-sbom" "$doctored" "$@" >"$scratch/out" 2>&1; then
    echo "not refused: $why"
    failures=$((failures + 1))
  elif ! grep -qF -- "$reason" "$scratch/out"; then
    echo "refused, but not because $why: it says"
    cat "$scratch/out"
    failures=$((failures + 1))
  fi
}
# WHY | SBOM | JQ | REASON | FILE [LINKMAP]
refused "a property CycloneDX 1.6 has not" tarball '.components[0].isExternal = false' \
  "the CycloneDX 1.6 schema refuses /components/0: must NOT have additional properties" "$tarball" "$scratch/musl/sbpage.map"
refused "a licence id that SPDX has not" tarball "($sbpage).licenses = [{license: {id: \"NOPE\"}}]" \
  "the CycloneDX 1.6 schema refuses /components/0/licenses/0/license/id: must be equal to one of the allowed values" "$tarball" "$scratch/musl/sbpage.map"
refused "a serial number that is no UUID" tarball '.serialNumber = "urn:uuid:sbpage"' \
  "the CycloneDX 1.6 schema refuses /serialNumber: must match pattern" "$tarball" "$scratch/musl/sbpage.map"
refused "a licence expression that does not parse" tarball "($sbpage).components[0].licenses[0].expression = \"MIT ANDD NOPE\"" \
  '.components[0].components[0].licenses[0].expression: "MIT ANDD NOPE" is not an SPDX licence expression' "$tarball" "$scratch/musl/sbpage.map"
refused "a hash that is not the file's" zip '.metadata.component.hashes[0].content |= (.[1:] + "0")' \
  "its SHA-256 is " "$zip" "$scratch/windows/sbpage.map"
refused "another file's SBOM" tarball . "it describes ${tarball##*/}, not ${zip##*/}" "$zip" "$scratch/windows/sbpage.map"
refused "a library the link took nothing of" tarball \
  "($sbpage).components += [($sbpage).components[0] | .name = \"libgcc-12-dev\" | .\"bom-ref\" = \"libgcc\"]" \
  "< libgcc-12-dev " "$tarball" "$scratch/musl/sbpage.map"
refused "a static tarball's SBOM without musl" tarball "del(($sbpage).components)" "> $musl" "$tarball" "$scratch/musl/sbpage.map"
refused "another version of musl" tarball "($sbpage).components[0].version = \"1.2.4-1\"" "< musl-dev 1.2.4-1" "$tarball" "$scratch/musl/sbpage.map"
refused "a zip's SBOM without MinGW-w64's runtime" zip \
  "($sbpage).components |= map(select(.name != \"mingw-w64-x86-64-dev\"))" "> $mingw" "$zip" "$scratch/windows/sbpage.map"
refused "a linked library said to be needed instead" tarball \
  ".components += ($sbpage).components | del(($sbpage).components)" "> $musl" "$tarball" "$scratch/musl/sbpage.map"
refused "a .deb's SBOM without the C library it depends on" deb '.components |= map(select(.name != "libc6"))' \
  "> libc6" "$deb" "$scratch/native/sbpage.map"
refused "a .deb's C library said to be linked into it" deb \
  "($sbpage).components = [.components[] | select(.name == \"libc6\") | .version = \"2.36\"]" \
  "< libc6 2.36" "$deb" "$scratch/native/sbpage.map"
refused "a static tarball checked without its link map" tarball . \
  "${tarball##*/} holds a binary: its link map is needed" "$tarball"
refused "the source tarball said to hold musl" source \
  "($sbpage).components = [{type: \"library\", name: \"musl-dev\", version: \"1.2.3-1\"}]" "< musl-dev 1.2.3-1" "$source_tarball"
refused "a document that is not JSON" tarball empty "Unexpected end of JSON input" "$tarball" "$scratch/musl/sbpage.map"

[ "$failures" -eq 0 ] || { echo "$failures faults not refused as they should be"; exit 1; }
echo "sound SBOMs of a tarball, a zip, a .deb and the source pass; every doctored one is refused"
