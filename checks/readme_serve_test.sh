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
# The port is taken where the server could not bind it, as it binds it: by
# a listener on 127.0.0.1:8000, 0.0.0.0:8000, or [::]:8000 that takes IPv4
# too. One on [::1]:8000 alone leaves it free.
if ! said=$(python3 -c '
import socket
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 8000))
' 2>&1); then
  missing_program "127.0.0.1:8000 is taken (${said##*$'\n'}): something else listens there, so the README's server was not run"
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

# Bound to 127.0.0.1: of the kernel's listening sockets (state 0A), in IPv4
# and IPv6, the server's own (by their inodes, so that another program's
# on [::1]:8000 is not taken for one) are on that address (0100007F) alone.
if [ -r /proc/net/tcp ]; then
  sockets=''
  for process in /proc/[0-9]*; do
    # The process group follows the state and the parent, after the name.
    stat=$(cat "$process/stat" 2>/dev/null) || continue
    read -r _ _ group _ <<<"${stat##*) }"
    [ "$group" = "$server" ] || continue
    sockets+=" $(find "$process/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n' | tr '\n' ' ')"
  done
  bound=$(awk -v sockets="$sockets" 'BEGIN { n = split(sockets, list, " "); for (i = 1; i <= n; i++) own[list[i]] }
    $4 == "0A" && ($10 in own) { print $2 }' /proc/net/tcp /proc/net/tcp6 2>/dev/null)
  [ "$bound" = 0100007F:1F40 ] || { echo "the server listens on: $bound"; exit 1; }
fi
