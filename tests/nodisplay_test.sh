#!/usr/bin/env bash
# The program users run, started where there is no window system (no DISPLAY,
# no WAYLAND_DISPLAY, no video driver chosen): without the icon file it says
# so and ends with code 1 as anywhere, since it never reaches the graphics
# mode; with the icon file it says it cannot open a display and ends with 1.
# Usage: nodisplay_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the program with no data files beside it or in ../share/vexitune,
# so that only the start directory's count.
mkdir "$work/bin"
cp "$build/vexitune" "$work/bin/"

# case NAME FILES STATUS TEXT: in a directory holding FILES (from the build),
# the program ends with STATUS and its output holds the line TEXT.
failed=0
case_() {
    local name=$1 files=$2 want=$3 text=$4 dir="$work/$1" status=0
    mkdir -p "$dir"
    for f in $files; do cp "$build/$f" "$dir/"; done
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        timeout 20 "$work/bin/vexitune" >"$dir/out.log" 2>&1) || status=$?
    if [ "$status" != "$want" ] || ! grep -qxE -- "$text" "$dir/out.log"; then
        echo "FAIL: $name: status $status (want $want), output:" >&2
        cat "$dir/out.log" >&2
        failed=1
    fi
}

case_ "no icon file" "" 1 "Error opening cell data file."
case_ "icon file" "cel1.dat bckpic.dat" 1 "vexitune: cannot open a display: .*"
[ "$failed" -eq 0 ]
echo "without a display: the icon-file message and code 1 without cel1.dat, no display and code 1 with it"
