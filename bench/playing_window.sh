#!/usr/bin/env bash
# The cost of the game's window while it is played: processor seconds per second of wall time and peak
# memory of the whole process, in a real window on Xvfb, played by keys through xdotool as a player would
# with the keyboard: Space puts two coins in, Space held turns the lever, Space opens the capsule (its
# reveal), Space closes the card; again and again.
#
#   bench/playing_window.sh [BINARY] [ROUNDS]     e.g. bench/playing_window.sh build/gacha 3
#
# A later launch with plenty of coins; the figure runs from the first coin to the end of the last round
# (about 10 s a round), so the opening and start-up do not count.
set -euo pipefail
bin=$(realpath "${1:-build/gacha}")
rounds=${2:-3}
command -v xdotool >/dev/null || { echo "playing_window: needs xdotool (scripts/install-deps installs it)" >&2; exit 2; }
source "$(dirname "$0")/window_run.sh"

window_start "$bin" 99
export DISPLAY="$display"
sleep 6  # start-up and the later launch's opening
# With no window manager, keys go to the window under the pointer.
wid=$(xdotool search --sync --onlyvisible --pid "$game" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
start=$(window_cpu)
began=$(date +%s.%N)
for _ in $(seq "$rounds"); do
  xdotool key space; sleep 1                              # two coins in
  xdotool keydown space; sleep 0.8; xdotool keyup space   # the lever round
  sleep 1
  xdotool key space; sleep 5                              # the capsule opened, its reveal
  xdotool key space; sleep 1.5                            # the card closed
done
end=$(window_cpu)
seconds=$(awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
window_report "playing window" "$start" "$end" "$seconds"
coins=$("$bin" --data-dir "$work/data" --export-save - 2>/dev/null | awk -F'\t' '$1 == "NUMOFCOIN" { print $3 }' || true)
echo "coins left: ${coins:-?} of 99 (two a round)"
