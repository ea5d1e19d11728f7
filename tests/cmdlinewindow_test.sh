#!/usr/bin/env bash
# The installed program in the real window. Started from another directory,
# one holding a junk cel1.dat and bckpic.dat, with a relative path to a
# song: its own data is used, the song is open and the title names it; the
# window's icon is the desktop's 64-pixel icon; one note changed with a
# digit key marks the title unsaved; F2 writes the file back where it was,
# in exactly that note's record, and clears the mark; Esc ends with 0. Under
# a window manager the window cannot be made smaller than 320x200.
# Usage: cmdlinewindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
source "$src/scripts/xserver.sh"

vexitune_session
vexitune_xserver "$work" || fail "no X server"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install failed"
bin=$work/stage/usr/bin

song=demoquest.snd001
mkdir "$work/songs" "$work/elsewhere"
cp "$src/tests/data/$song" "$work/songs/"
cd "$work/elsewhere"
head -c 4096 /dev/urandom > cel1.dat
: > bckpic.dat
vexitune_start "$bin" "../songs/$song" || fail "no window within 20 s"
[ -n "$window" ] || fail "no window within 20 s"
waittitle "$song - Vexitune"

# _NET_WM_ICON: width, height, then one ARGB word a pixel, those of the
# installed 64-pixel icon.
want=$(convert "$work/stage/usr/share/icons/hicolor/64x64/apps/vexitune.png" -depth 8 rgba:- | od -An -v -tu1 | awk '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    END {
        printf "64, 64"
        for (i = 0; i < n; i += 4) printf ", %.0f", ((b[i + 3] * 256 + b[i]) * 256 + b[i + 1]) * 256 + b[i + 2]
    }')
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
[ "$icon" = "_NET_WM_ICON = $want" ] || fail "the window's icon is not the 64-pixel icon: ${icon:0:120}..."

xdotool mousemove --sync --window "$window" 301 151
# The first note of voice 1 becomes id 7.
xdotool key --window "$window" 7
waittitle "*$song - Vexitune"
xdotool key --window "$window" F2
waittitle "$song - Vexitune"
xdotool key --window "$window" Escape
vexitune_ended "Esc"
[ "$status" -eq 0 ] || fail "exit code $status"

saved=$work/songs/$song
[ "$(stat -c %s "$saved")" = "$(stat -c %s "$src/tests/data/$song")" ] || fail "the saved song changed length"
differ=$(cmp -l "$src/tests/data/$song" "$saved" | awk '{print $1}' | tr '\n' ' ') || true
[ -n "$differ" ] || fail "F2 did not change the file"
for offset in $differ; do
    [ "$offset" -ge 9 ] && [ "$offset" -le 13 ] || fail "byte $((offset - 1)) differs, outside the first note"
done
[ "$(ls -A "$work/elsewhere" | tr '\n' ' ')" = "bckpic.dat cel1.dat " ] ||
    fail "something was written in the start directory: $(ls -A "$work/elsewhere")"

# The window manager keeps the window at its minimum size when a smaller
# one is asked for.
vexitune_windowmanager || fail "no window manager"
vexitune_start "$bin" || fail "no window within 20 s"
[ -n "$window" ] || fail "no window within 20 s"
xprop -id "$window" WM_NORMAL_HINTS | grep -qx $'\t\tprogram specified minimum size: 320 by 200' ||
    fail "no minimum size in WM_NORMAL_HINTS: $(xprop -id "$window" WM_NORMAL_HINTS)"
xdotool windowsize "$window" 200 120
size() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}'; }
for _ in $(seq 100); do
    [ "$(size)" = 320x200 ] && break
    sleep 0.1
done
[ "$(size)" = 320x200 ] || fail "asked for 200x120, the window is $(size)"
echo "installed copy opened ../songs/$song past a junk cel1.dat; icon and titles as expected; F2 changed bytes $differ; the window stops at 320x200"
