# What the checks of the artifacts (scripts/check-*) share, sourced by them:
# a refusal that names the check, the artifact and what is wrong, and the
# judgements that more than one kind of package makes.

# fails FILE WHY: the check refuses FILE.
fails() { echo "${0##*/}: $1: $2" >&2; exit 1; }

# carries_notice FILE UNPACKED NOTICE LIBRARY PACKAGE: FILE, unpacked in
# UNPACKED, carries NOTICE, the notice of LIBRARY, which the link copied
# into its binary, byte for byte the copyright file of the Debian package
# PACKAGE that installed LIBRARY.
carries_notice() {
  [ -f "$2/$3" ] || fails "$1" "it lacks $3, the notice of $4, which is linked into its binary"
  cmp -s "$2/$3" "/usr/share/doc/$5/copyright" ||
    fails "$1" "its $3 is not the notice of the $4 it is linked with, /usr/share/doc/$5/copyright"
}

# hardened FILE BINARY: BINARY, of the package FILE, is hardened as
# Debian's builds are, by hardening-check, which prints nothing where it
# finds all it looks for. Control-flow protection is compiled in on x86-64,
# but the linker marks a binary with it only when every object linked is
# marked, and Debian 12's C start files (crt1.o, crti.o) are not: none of
# its own binaries is marked either. Stack clash protection is compiled in
# too, but hardening-check looks for it in x86 code alone, and fails on it
# nowhere; the host's objdump, which it runs for that, can't disassemble
# the code of a processor other than x86 at all.
hardened() {
  local said
  said=$(hardening-check --quiet --nocfprotection "$2" 2>&1) ||
    { echo "$said" >&2; fails "$1" "its binary lacks the hardening above"; }
  if [[ $said == *"can't disassemble for architecture"* ]]; then
    echo "  hardening-check can't disassemble $(readelf -h "$2" | sed -n 's/^ *Machine: *//p') code, so it did not look for stack clash protection"
  else
    [ -z "$said" ] || echo "$said" >&2
  fi
}
