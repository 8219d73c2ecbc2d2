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
# In a process group of its own, so that the shell and its python3 both
# end. python3's http.server says "Serving HTTP on" once it listens, which
# unbuffered reaches the pipe at once.
exec {served}< <(cd "$scratch/site" && PYTHONUNBUFFERED=1 exec setsid bash -c "$serve" 2>&1 </dev/null)
server=$!
IFS= read -r -t 10 -u "$served" serving || true
[[ ${serving-} == 'Serving HTTP on '* ]] ||
  { echo "the server did not start, saying:"; echo "${serving-}"; timeout 1 cat <&"$served"; exit 1; }
fetch game.html >"$scratch/reply" || { echo "the server did not answer:"; timeout 1 cat <&"$served"; exit 1; }
{ printf 'text/html; charset=utf-8\n'; cat "$golden"; } | cmp - "$scratch/reply" ||
  { echo "the server sent:"; head -c 200 "$scratch/reply" | cat -A; exit 1; }

# Bound to 127.0.0.1 alone: of the listening sockets that ss finds on
# port 8000, the server's own (of a process in its group, so that another
# program's on [::1]:8000 is not taken for one) are on that address.
command -v ss >/dev/null ||
  missing_program "ss (iproute2) is not installed: the address the README's server listens on was not checked"
processes=$(pgrep -g "$server" | paste -s -d '|')
bound=$(ss -Hltnp 'sport = :8000' | grep -E "pid=($processes)," | awk '{ print $4 }')
[ "$bound" = 127.0.0.1:8000 ] || { echo "the server listens on: $bound"; exit 1; }
