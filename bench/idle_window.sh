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
source "$(dirname "$0")/window_run.sh"

window_start "$bin" 10
sleep 5
start=$(window_cpu)
sleep "$((seconds - 5))"
window_report "idle window" "$start" "$(window_cpu)" "$((seconds - 5))"
