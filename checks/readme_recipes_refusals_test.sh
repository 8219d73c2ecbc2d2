#!/usr/bin/env bash
# What the checks of README's recipes refuse, each shown on a README.md
# doctored by one sed expression: its server (readme_serve_test.sh), its
# test of a byte order (readme_byte_order_test.sh) and its loops over many
# pages (readme_loop_test.sh). One table, each line the check, the change
# and what the check must say, between tabs.
# Usage: readme_recipes_refusals_test.sh README SBPAGE GOLDEN_PAGE
set -euo pipefail
readme=$(realpath "$1") sbpage=$(realpath "$2") golden=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
source "$here/judged.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

while IFS=$'\t' read -r check change expected; do
  sed "$change" "$readme" >"$scratch/README.md"
  changed "$check, $change" "$readme" "$scratch/README.md" || continue
  case $check in
    readme_serve) arguments=("$scratch/README.md" "$golden") ;;
    readme_byte_order) arguments=("$scratch/README.md") ;;
    readme_loop) arguments=("$scratch/README.md" "$sbpage" "$golden") ;;
  esac
  judged "$check, $change" "$expected" bash "$here/${check}_test.sh" "${arguments[@]}"
done <<'CASES'
readme_serve	s/bind="127.0.0.1"/bind="0.0.0.0"/	the server listens on: 0.0.0.0:8000
readme_serve	s/; charset=utf-8"/"/	the server sent:
readme_serve	s/h.test(HandlerClass/h.tset(HandlerClass/	the server did not start, saying:
readme_byte_order	/block byte-order/,/^```$/ s/echo little-endian ;; \*) echo big-endian/echo big-endian ;; *) echo little-endian/	big-endian", not little-endian
readme_byte_order	s/case $(printf '\\1\\0' | od -x)/case $(echo -ne '\\x01\\x00' | od -x)/	dash said
readme_loop	s/\[ -e "$sb" \] || continue    # no .sb file/:/	the loop wrote into an empty folder
readme_loop	s/{ printf '\\nno page for %s\\n' "$sb" >\&2; exit 1; }/true/	the loop hid a failure
readme_loop	s/printf '\\nno page for %s\\n'/printf 'no page for %s\\n'/	the loop's failure reads:
readme_loop	s/sbpage "${sb%.sb}" 387 482/sbpage "$sb" 387 482/	no page for
readme_loop	s/| sed -z 's\/\\.sb$\/\/' |/|/	no page for
readme_loop	s/'' | .\* | \*\[!A-Za-z0-9._-\]\*)/'' | *[!A-Za-z0-9._-]*)/	the name check did not refuse
CASES

[ "$failures" -eq 0 ]
