#!/usr/bin/env bash
# Runs a command on the X display of $DISPLAY with a window manager (openbox)
# looking after it, as on a desktop: the manager, not the program, decides
# which window is active when a dialog closes.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
# The manager names itself on the root window once it has taken the display.
for _ in $(seq 1 400); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
  sleep 0.05
done
"$@"
