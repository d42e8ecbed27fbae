# Shared by bench/idle_window.sh and bench/playing_window.sh (sourced, not run): an Xvfb display of our
# own, a later launch's save in a data folder, the game started in a real window on it, and its processor
# time. Whose GL is Mesa's software one under Xvfb, as on a machine without a GPU.
#
#   window_start BINARY COINS    starts the game ($game, $display, $work) on a save with COINS coins
#   window_cpu                   the game's processor time so far, in clock ticks
#   window_report LABEL FROM TO SECONDS   prints processor seconds per second and the peak memory, stops it

command -v Xvfb >/dev/null || { echo "$(basename "$0"): needs Xvfb (scripts/install-deps installs it)" >&2; exit 2; }

work=$(mktemp -d)
display=""
game=""
window_cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap window_cleanup EXIT

window_start() {
  local bin=$1 coins=$2
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "$(basename "$0"): no free X display number" >&2; exit 2; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

  # A whole save of a first launch, turned into a later one past the tutorial; written in the export's
  # oldest form (key lines alone), which every build of the game imports when it is whole.
  "$bin" --headless --data-dir "$work/first" --frames 1 >/dev/null 2>&1
  "$bin" --data-dir "$work/first" --export-save - |
    awk -F'\t' -v OFS='\t' -v coins="$coins" '$1 == "MILNEA-GACHA-EXPORT" || $1 == "END" { next }
      $1 == "FLAGFIRSTLAUNCH" { $3 = 0 } $1 == "TUTORIALSTAGE" { $3 = 11 } $1 == "NUMOFCOIN" { $3 = coins }
      { print }' >"$work/save.txt"
  "$bin" --data-dir "$work/data" --import-save "$work/save.txt" >/dev/null

  DISPLAY="$display" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" >"$work/log" 2>&1 &
  game=$!
}

window_cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }

window_report() {
  local label=$1 from=$2 to=$3 seconds=$4 peak renderer
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$game/status")
  renderer=$(grep -o "drawing with SDL's [a-z0-9]* renderer" "$work/log" | head -1 || true)
  kill -TERM "$game"
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=""
  awk -v a="$from" -v b="$to" -v t="$(getconf CLK_TCK)" -v s="$seconds" -v m="$peak" -v r="$renderer" -v l="$label" \
    'BEGIN { printf "%s: %.3f processor seconds per second, peak %.1f MiB (%s)\n", l, (b - a) / t / s, m / 1024, r }'
}
