#!/usr/bin/env bash
# Prints the first code block under a README heading, so that what CI and
# the tests run is exactly what the README tells a reader to type.
# Usage: readme_block.sh README HEADING
set -euo pipefail
awk -v heading="$2" '
  $0 == heading { section = 1; next }
  section && /^```/ { if (block) exit; block = 1; next }
  block { print }
' "$1"
