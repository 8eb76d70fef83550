#!/usr/bin/env bash
# Runs a command on the X display of $DISPLAY with a window manager (openbox)
# looking after it, as on a desktop: the manager, not the program, decides
# which window is active when a dialog closes.
#
# A manager that ends while the command runs (seen on a loaded machine) is
# started again at once, and takes over the windows already shown: a display
# left without one activates no window after a dialog, and every test that
# waits for its window would wait out its time.
set -euo pipefail
log=$(mktemp)
(
  for _ in $(seq 1 20); do
    status=0
    openbox --sm-disable >"$log" 2>&1 || status=$?
    echo "with-window-manager: openbox ended (status $status), started again: $(tail -n 3 "$log" | tr '\n' ' ')" >&2
    sleep 0.1
  done
) &
keeper=$!
stop() {
  local managers
  managers=$(pgrep -P "$keeper" || true)
  kill "$keeper" 2>/dev/null || true
  [ -n "$managers" ] && kill $managers 2>/dev/null || true
  rm -f "$log"
}
trap stop EXIT
# The manager names itself on the root window once it has taken the display:
# looked for until it does, up to the ceiling of every wait of the suite (a
# loaded machine starts it late; only a manager that never comes reaches it).
deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if [ "$SECONDS" -lt "$deadline" ]; then sleep 0.05; continue; fi
  echo "with-window-manager: gave up after 60 s waiting for openbox to take the display $DISPLAY: $(tail -n 3 "$log" | tr '\n' ' ')" >&2
  exit 1
done
"$@"
