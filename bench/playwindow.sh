#!/usr/bin/env bash
# Playing a song in the real window: the editor (bench/playwindow, with the
# song read at start) under Xvfb, sound on the emulated FM chip through
# SDL's PulseAudio driver into a private sound server's null sink. xdotool
# presses Enter; with "moving" the pointer then sweeps over the window
# all through the song. Reports the CPU time of the whole process (all
# threads) while the song plays, as a share of one core, and how the
# key-ons of the played notes lie against the 16 ms pass grid. With pcjr
# the device switch is clicked twice first (FM chip, speaker, tone chip) and
# the song plays on the tone chip, in 1/60 s passes, noise voice included.
# Each input waits until the program has taken it (its input trace,
# docs/windowtests.md); the window is found by the program's process.
# Needs the Debian packages pulseaudio and pulseaudio-utils.
# Usage: bench/playwindow.sh BUILD_DIR SONG [still|moving] [fm|pcjr]
set -euo pipefail
build=$(cd "$1" && pwd)
song=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
pointer=${3:-moving}
device=${4:-fm}
bench=$(cd "$(dirname "$0")" && pwd)
source "$bench/../scripts/xserver.sh"
source "$bench/soundserver.sh"

vexitune_session
SOUNDSERVER_PID=""
mover=""
trap 'kill $mover $SOUNDSERVER_PID 2>/dev/null || true; vexitune_endsession' EXIT

vexitune_xserver "$work"
display=$DISPLAY
vexitune_soundserver "$work"

# The song's length: the longest voice, 16 ms a tick (1/60 s and the noise
# voice too on the tone chip).
seconds=$(python3 - "$song" "$device" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
pcjr = sys.argv[2] == 'pcjr'
offs = struct.unpack('<4H', d[:8])
longest = 0
for v in range(4 if pcjr else 3):
    o, total = offs[v], 0
    while o + 2 <= len(d) and d[o:o + 2] != b'\xff\xff':
        total += max(1, struct.unpack('<H', d[o:o + 2])[0])
        o += 5
    longest = max(longest, total)
print(longest / 60 if pcjr else longest * 16 / 1000)
PY
)

cd "$build"
trace=$work/trace.txt
DISPLAY=$display PULSE_LATENCY_MSEC=20 SDL_AUDIODRIVER=pulseaudio VEXITUNE_INPUT_TRACE=$trace \
    ./bench/playwindow "$song" >"$work/report.txt" 2>"$work/app.log" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
[ -n "$window" ] || fail "no window within 20 s"
send mousemove --window "$window" 300 150

if [ "$pointer" = moving ]; then
    # Back and forth over the whole window, a step every 10 ms; one xdotool
    # process per sweep, so that starting processes does not load the machine.
    sweep=()
    for x in $(seq 10 30 950) $(seq 950 -30 10); do
        sweep+=(mousemove --window "$window" "$x" $((x * 6 / 10)) sleep 0.01)
    done
    (while true; do xdotool "${sweep[@]}"; done) &
    mover=$!
fi

ticks() { awk '{print $14 + $15}' /proc/"$app"/stat; }
# Each thread's name and CPU ticks so far.
threadticks() {
    for t in /proc/"$app"/task/*; do
        printf '%s %s %s\n' "$(basename "$t")" "$(tr ' ' _ <"$t/comm")" "$(awk '{print $14 + $15}' "$t/stat")"
    done
}
hz=$(getconf CLK_TCK)
if [ "$device" = pcjr ]; then
    for _ in 1 2; do
        send mousemove --window "$window" 901 121 click 1
    done
fi
# The song has begun when the program reads the clock after Enter.
from=$(traced)
xdotool key Return
waittrace "$from" Enter 'key 13' time
# The whole song but its first and last second.
sleep 1
before=$(ticks)
threadticks >"$work/threads-before"
span=$(awk -v s="$seconds" 'BEGIN { printf "%d", s - 2 }')
sleep "$span"
after=$(ticks)
threadticks >"$work/threads-after"
[ -n "$mover" ] && kill "$mover" && wait "$mover" 2>/dev/null || true
mover=""
# The program waits for input again once the song has ended.
send mousemove --window "$window" 300 150
xdotool key Escape
status=0
wait "$app" || status=$?
app=""
if [ "$status" -ne 0 ]; then
    cat "$work/app.log" "$work/report.txt" >&2
    echo "the program ended with status $status" >&2
    exit 1
fi
awk -v t=$((after - before)) -v hz="$hz" -v s="$span" -v p="$pointer" -v d="$device" \
    'BEGIN { printf "playing on %s, pointer %s: %.2f %% of one core over %d s\n", d, p, 100 * t / hz / s, s }'
join "$work/threads-before" "$work/threads-after" |
    awk -v hz="$hz" -v s="$span" '{ printf "  thread %s: %.2f %%\n", $2, 100 * ($5 - $3) / hz / s }'
cat "$work/report.txt"
