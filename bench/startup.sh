#!/usr/bin/env bash
# Time from exec to the first frame shown in the window: the editor (its
# whole first screen) against DOSBox running a tiny mode-13h program (set the
# mode, fill the screen, wait for a key), runs alternating on one Xvfb.
# bench/firstframe finds each program's window, reads its picture every
# millisecond and reports when the picture it settles on first appeared.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-10}
source "$(dirname "$0")/../scripts/xserver.sh"

vexitune_session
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
editor=()
dosbox=()
for i in $(seq "$runs"); do
    editor+=("$(cd "$work/editor" && HOME=$work "$build/bench/firstframe" Vexitune $settle "$build/vexitune" 2>/dev/null)")
    dosbox+=("$(HOME=$work "$build/bench/firstframe" DOSBox $settle dosbox -conf "$work/dosbox.conf" 2>/dev/null)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
me=$(median "${editor[@]}")
md=$(median "${dosbox[@]}")
echo "editor, ms to the first frame:  ${editor[*]}"
echo "DOSBox, ms to the first frame:  ${dosbox[*]}"
awk -v e="$me" -v d="$md" 'BEGIN { printf "median: editor %.1f ms, DOSBox %.1f ms, editor/DOSBox %.2f\n", e, d, e / d }'
