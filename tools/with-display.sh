#!/usr/bin/env bash
# Runs a command on an X display of its own: a fresh Xvfb server that picks
# a free display number itself (-displayfd) and names it once it takes
# connections. xvfb-run -a picks the number before the server takes it, and
# display tests started together were seen to pick the same one, one of them
# then running on the other's server or on none.
#
#   tools/with-display.sh [-s "Xvfb arguments"] command...
set -euo pipefail
server_args="-screen 0 1366x768x24"
if [ "${1:-}" = "-s" ]; then server_args=$2; shift 2; fi

dir=$(mktemp -d /tmp/ravenbook-x.XXXXXX)
xvfb=
stop() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT

# The server takes every cookie of its file, whatever display an entry names;
# the client's entry names the display once it is known.
export XAUTHORITY="$dir/Xauthority"
cookie=$(mcookie)
touch "$XAUTHORITY"
xauth -q add :0 . "$cookie"
mkfifo "$dir/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 $server_args -nolisten tcp -auth "$XAUTHORITY" 3>"$dir/display" >"$dir/server.log" 2>&1 &
xvfb=$!
number=
# A loaded machine starts the server late: up to the ceiling of every wait of the suite.
if ! read -r -t 60 number <"$dir/display" || [ -z "$number" ]; then
  echo "with-display: gave up after 60 s waiting for Xvfb to take a display: $(tail -n 5 "$dir/server.log" | tr '\n' ' ')" >&2
  exit 1
fi
xauth -q add ":$number" . "$cookie"
export DISPLAY=":$number"
set +e
"$@"
rc=$?
set -e
exit $rc
