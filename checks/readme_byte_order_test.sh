#!/usr/bin/env bash
# The README's test of a MIPS system's byte order, as written there, in
# POSIX shells other than bash's own mode: it must say what lscpu says of
# this machine, and, with an od that reads two bytes as a big-endian
# machine does, big-endian.
# Usage: readme_byte_order_test.sh README
set -euo pipefail
readme=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
command -v dash >/dev/null || missing_program "dash is not installed: the byte order's test was not run"

block=$(bash "$here/../tests/doc_block.sh" "$readme" byte-order)
case $(LC_ALL=C lscpu | sed -n 's/^Byte Order: *//p') in
  'Little Endian') expected=little-endian ;;
  'Big Endian') expected=big-endian ;;
  *) echo "lscpu names no byte order"; exit 1 ;;
esac
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
od=$(command -v od)
printf '#!/bin/sh\nexec %s --endian=big "$@"\n' "$od" >"$bin/od"
chmod +x "$bin/od"

failures=0
# answer WANTED PATH SHELL...: the block, run by SHELL with PATH, prints
# WANTED alone.
answer() {
  local wanted=$1 path=$2 said
  shift 2
  said=$(PATH=$path "$@" -c "$block" 2>&1) || true
  [ "$said" = "$wanted" ] || { echo "$* said \"$said\", not $wanted"; failures=$((failures + 1)); }
}
for shell in dash 'bash --posix'; do
  read -ra shell <<<"$shell"
  answer "$expected" "$PATH" "${shell[@]}"
  answer big-endian "$bin:$PATH" "${shell[@]}"
done
[ "$failures" -eq 0 ]
