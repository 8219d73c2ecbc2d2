#!/usr/bin/env bash
# What tests/man_page_test.sh refuses, each shown on copies of README.md
# and of the man page this tree built, one of them changed by a sed
# expression: a copy of the page, of the loop or of the name check that is
# not the real one. The check is the suite's, which a distribution runs;
# its doctored inputs are the repository's concern, so they are here. One
# table, each line the file, the change and what the check must say,
# between tabs.
# Usage: man_page_refusals_test.sh SOURCE_DIR MAN_PAGE GOLDEN_PAGE
set -euo pipefail
top=$(cd "$1" && pwd) manpage=$(realpath "$2") golden=$(realpath "$3")
source "$top/tests/missing_program.sh"
source "$top/checks/judged.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
declare -A original=([README.md]=$top/README.md [sbpage.1]=$manpage)
while IFS=$'\t' read -r file change expected; do
  cp "$top/README.md" "$manpage" "$scratch/"
  sed -i "$change" "$scratch/$file"
  changed "$file, $change" "${original[$file]}" "$scratch/$file" || continue
  judged "$file, $change" "$expected" bash "$top/tests/man_page_test.sh" "$scratch/sbpage.1" "$scratch/README.md" "$golden"
done <<'CASES'
README.md	/^```html$/,/^```$/ s/height="387"/height="388"/	README's page differs from the real one
README.md	/^<param name="project"/d	README's page differs from the real one
README.md	s/^```html$/```xml/	README's page differs from the real one
README.md	$a ```html\n<p>\n```	README's page differs from the real one
sbpage.1	/^<applet/,/^<\/applet>/ s/height="387"/height="388"/	the man page's page differs from the real one
sbpage.1	s/ || continue    # no .sb file$//	the man page's loop differs from the real one
sbpage.1	s/^    \*) sbpage "$name" 387 482 ;;$/    *) sbpage "$name" 387 483 ;;/	the man page's name check differs from the real one
CASES
[ "$failures" -eq 0 ]
