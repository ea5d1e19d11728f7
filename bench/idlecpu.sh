#!/usr/bin/env bash
# CPU used by the editor while it sits idle in a real window (under Xvfb),
# with a private sound server as on a desktop (bench/soundserver.sh): the
# share of one core taken over a span of seconds by the program's main
# thread and by all its other threads (SDL's audio and sound-server
# threads), apart.
# Needs the Debian packages pulseaudio and pulseaudio-utils.
# Usage: bench/idlecpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-10}
source "$(dirname "$0")/../scripts/xserver.sh"
source "$(dirname "$0")/soundserver.sh"

vexitune_session
SOUNDSERVER_PID=""
trap '[ -n "$SOUNDSERVER_PID" ] && kill "$SOUNDSERVER_PID" 2>/dev/null; vexitune_endsession' EXIT
vexitune_soundserver "$work"

vexitune_xserver "$work"
cd "$build"
SDL_AUDIODRIVER=pulseaudio ./vexitune >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
[ -n "$window" ] || fail "no window within 20 s"
# The pointer over the window, then hands off.
xdotool mousemove --window "$window" 480 300
# The audio device, opened after the first frame for the chip's reset,
# closes after five seconds of silence.
sleep 7

# ticks THREAD-FILTER: user and system ticks of the threads awk selects.
ticks() {
    for t in /proc/"$app"/task/*; do
        echo "${t##*/} $(cut -d' ' -f14,15 "$t/stat")"
    done | awk -v app="$app" "$1"' { s += $2 + $3 } END { print s + 0 }'
}
threads() { ls /proc/"$app"/task | wc -l; }
hz=$(getconf CLK_TCK)
main0=$(ticks '$1 == app') rest0=$(ticks '$1 != app') n0=$(threads)
sleep "$seconds"
main1=$(ticks '$1 == app') rest1=$(ticks '$1 != app') n1=$(threads)
awk -v m=$((main1 - main0)) -v r=$((rest1 - rest0)) -v hz="$hz" -v s="$seconds" -v n0="$n0" -v n1="$n1" 'BEGIN {
    printf "idle editor with a sound server, %d s: main thread %.2f %%, other threads %.2f %% of one core (threads: %d, then %d)\n",
        s, 100 * m / hz / s, 100 * r / hz / s, n0, n1 }'
