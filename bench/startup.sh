#!/usr/bin/env bash
# Time from exec to the first frame shown in the window: the editor (its
# whole first screen) against the floor, bench/minwindow (an SDL window of
# the same size painted once), and DOSBox running a tiny mode-13h program
# (set the mode, fill the screen, wait for a key) where DOSBox is installed;
# runs alternating on one Xvfb, first with a private sound server
# (bench/soundserver.sh), then with no sound device at all.
# bench/firstframe finds each program's window by its process, reads its
# picture every millisecond and reports when the picture it settles on first
# appeared.
# Needs the Debian packages pulseaudio and pulseaudio-utils.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-10}
source "$(dirname "$0")/../scripts/xserver.sh"
source "$(dirname "$0")/soundserver.sh"

vexitune_session
SOUNDSERVER_PID=""
trap '[ -n "$SOUNDSERVER_PID" ] && kill "$SOUNDSERVER_PID" 2>/dev/null; vexitune_endsession' EXIT
vexitune_xserver "$work"

# The editor in a directory of its own with its two data files.
mkdir -p "$work/editor" "$work/dos"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/editor/"

# FILL.COM: mov ax,13h; int 10h; mov ax,0A000h; mov es,ax; xor di,di;
# mov cx,64000; l: mov ax,di; stosb; loop l; xor ax,ax; int 16h;
# mov ax,3; int 10h; int 20h
printf '\xb8\x13\x00\xcd\x10\xb8\x00\xa0\x8e\xc0\x31\xff\xb9\x00\xfa\x89\xf8\xaa\xe2\xfb\x31\xc0\xcd\x16\xb8\x03\x00\xcd\x10\xcd\x20' \
    >"$work/dos/FILL.COM"
# No sound, the picture at 3x as the editor's window (960x600).
cat >"$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[render]
frameskip=0
aspect=false
scaler=normal3x
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
[autoexec]
mount c $work/dos
c:
FILL.COM
CONF

settle=3000
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# measure LABEL: the programs alternating, RUNS times each.
measure() {
    local editor=() floor=() dosbox=() i
    for i in $(seq "$runs"); do
        editor+=("$(cd "$work/editor" && HOME=$work "$build/bench/firstframe" $settle "$build/vexitune" 2>/dev/null)")
        floor+=("$(HOME=$work "$build/bench/firstframe" $settle "$build/bench/minwindow" 2>/dev/null)")
        if command -v dosbox >/dev/null; then
            dosbox+=("$(HOME=$work "$build/bench/firstframe" $settle dosbox -conf "$work/dosbox.conf" 2>/dev/null)")
        fi
    done
    echo "$1:"
    echo "  editor, ms to the first frame:  ${editor[*]}"
    echo "  floor, ms to the first frame:   ${floor[*]}"
    [ ${#dosbox[@]} -gt 0 ] && echo "  DOSBox, ms to the first frame:  ${dosbox[*]}"
    awk -v e="$(median "${editor[@]}")" -v f="$(median "${floor[@]}")" \
        'BEGIN { printf "  median: editor %.1f ms, floor %.1f ms, editor/floor %.2f\n", e, f, e / f }'
}

vexitune_soundserver "$work"
measure "with a sound server"
kill "$SOUNDSERVER_PID"
wait "$SOUNDSERVER_PID" 2>/dev/null || true
SOUNDSERVER_PID=""
unset PULSE_SERVER
measure "with no sound device"
