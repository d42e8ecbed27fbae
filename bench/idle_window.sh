#!/usr/bin/env bash
# The cost of the game's window standing idle on the machine view, as a player leaves it: processor seconds
# per second and peak memory of the whole process, in a real window on Xvfb (whose GL is Mesa's software
# one, as on a machine without a GPU).
#
#   bench/idle_window.sh [BINARY] [SECONDS]     e.g. bench/idle_window.sh build/gacha 20
#
# A later launch is played: the short opening, then the machine at rest for the rest of the time. The first
# 5 seconds are left out of the figure, so start-up does not count.
set -euo pipefail
bin=$(realpath "${1:-build/gacha}")
seconds=${2:-20}
command -v Xvfb >/dev/null || { echo "idle_window: needs Xvfb (scripts/install-deps installs it)" >&2; exit 2; }

work=$(mktemp -d)
display=""
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 70 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "idle_window: no free X display number" >&2; exit 2; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# A whole save of a first launch, turned into a later one past the tutorial; written in the export's
# oldest form (key lines alone), which every build of the game imports when it is whole.
"$bin" --headless --data-dir "$work/first" --frames 1 >/dev/null 2>&1
"$bin" --data-dir "$work/first" --export-save - |
  awk -F'\t' -v OFS='\t' '$1 == "MILNEA-GACHA-EXPORT" || $1 == "END" { next }
    $1 == "FLAGFIRSTLAUNCH" { $3 = 0 } $1 == "TUTORIALSTAGE" { $3 = 11 } { print }' >"$work/save.txt"
"$bin" --data-dir "$work/data" --import-save "$work/save.txt" >/dev/null

DISPLAY="$display" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" >"$work/log" 2>&1 &
game=$!
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
sleep 5
start=$(cpu)
sleep "$((seconds - 5))"
end=$(cpu)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
renderer=$(grep -o "drawing with SDL's [a-z0-9]* renderer" "$work/log" | head -1 || true)
kill -TERM "$game"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
awk -v a="$start" -v b="$end" -v t="$ticks" -v s="$((seconds - 5))" -v m="$peak" -v r="$renderer" \
  'BEGIN { printf "idle window: %.3f processor seconds per second, peak %.1f MiB (%s)\n", (b - a) / t / s, m / 1024, r }'
