#!/usr/bin/env bash
# Runs the README's command that serves a folder of pages, exactly as
# written there, in a folder holding the golden page, and fetches the page
# from it: the bytes must come back whole, sent as HTML in UTF-8, and the
# server must listen on the loopback address alone.
# Usage: readme_serve_test.sh README GOLDEN_PAGE
set -euo pipefail
readme=$1 golden=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/missing_program.sh"
serve=$(bash "$here/../tests/doc_block.sh" "$readme" serve)
command -v python3 >/dev/null || missing_program "python3 is not installed: the README's server was not run"

# fetch PATH: prints the Content-Type, a line feed, then the body, of
# http://127.0.0.1:8000/PATH; fails when nothing answers there.
fetch() {
  python3 -c '
import sys, urllib.request
with urllib.request.urlopen("http://127.0.0.1:8000/" + sys.argv[1], timeout=2) as reply:
    sys.stdout.buffer.write(reply.headers["Content-Type"].encode() + b"\n" + reply.read())
' "$1"
}
listening() { python3 -c 'import socket; socket.create_connection(("127.0.0.1", 8000), timeout=1)' 2>/dev/null; }
if listening; then
  missing_program "something already listens on port 8000: the README's server was not run"
fi

scratch=$(mktemp -d)
server=''
trap '[ -z "$server" ] || kill -- "-$server" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir "$scratch/site"
cp "$golden" "$scratch/site/game.html"
# In a process group of its own, so that the shell and its python3 both end.
(cd "$scratch/site" && exec setsid bash -c "$serve") >"$scratch/log" 2>&1 </dev/null &
server=$!
for ((tries = 0; tries < 100; tries++)); do
  listening && break
  kill -0 "$server" 2>/dev/null || { echo "the server ended:"; cat "$scratch/log"; exit 1; }
  sleep 0.1
done
fetch game.html >"$scratch/reply" || { echo "the server did not answer:"; cat "$scratch/log"; exit 1; }
{ printf 'text/html; charset=utf-8\n'; cat "$golden"; } | cmp - "$scratch/reply" ||
  { echo "the server sent:"; head -c 200 "$scratch/reply" | cat -A; exit 1; }

# Bound to 127.0.0.1: the kernel's table of listening sockets (state 0A)
# has port 8000 (1F40) on that address (0100007F) alone, in IPv4 and IPv6.
if [ -r /proc/net/tcp ]; then
  bound=$(awk '$2 ~ /:1F40$/ && $4 == "0A" { print $2 }' /proc/net/tcp /proc/net/tcp6 2>/dev/null)
  [ "$bound" = 0100007F:1F40 ] || { echo "the server listens on: $bound"; exit 1; }
fi
