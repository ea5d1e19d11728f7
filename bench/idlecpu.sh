#!/usr/bin/env bash
# CPU used by the editor while it sits idle in a real window (under Xvfb):
# the share of one core its threads took over a span of seconds.
# Usage: bench/idlecpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-10}
source "$(dirname "$0")/../scripts/xserver.sh"

vexitune_session

vexitune_xserver "$work"
cd "$build"
./vexitune >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vexitune$' | head -n 1)
# The pointer over the window, then hands off.
xdotool mousemove --window "$window" 480 300
sleep 2

ticks() { awk '{print $14 + $15}' /proc/"$app"/stat; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle editor: %.2f %% of one core over %d s\n", 100 * t / hz / s, s }'
