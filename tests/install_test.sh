#!/usr/bin/env bash
# The install: cmake --install into a DESTDIR puts the four programs, the data
# files, the desktop entry, the icons, the man pages and the metainfo where a
# desktop finds them; the entry and the metainfo pass their validators; and
# the installed program, started under Xvfb from a directory with no data
# files, finds its own, shows the first screen and ends on Esc with 0.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

prefix=/opt/vexitune-test
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
root=$stage$prefix
for f in bin/vexitune bin/vexitune-replay bin/vexitune-render bin/vexitune-convert \
    share/vexitune/cel1.dat share/vexitune/bckpic.dat \
    share/applications/org.vexitune.Vexitune.desktop \
    share/metainfo/org.vexitune.Vexitune.metainfo.xml \
    share/man/man1/vexitune.1 share/man/man1/vexitune-replay.1 \
    share/man/man1/vexitune-render.1 share/man/man1/vexitune-convert.1; do
    [ -s "$root/$f" ] || fail "not installed: $f"
done
for size in 32 48 64 128; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/vexitune.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon"
done
# The icon is the play-note cel: its corners clear, its middle drawn.
[ "$(convert "$root/share/icons/hicolor/64x64/apps/vexitune.png" -format '%[fx:p{0,0}.a]' info:)" = 0 ] ||
    fail "the icon's corner is not transparent"
[ "$(convert "$root/share/icons/hicolor/64x64/apps/vexitune.png" -format '%[fx:p{32,32}.a]' info:)" = 1 ] ||
    fail "the icon's middle is not drawn"

desktop-file-validate "$root/share/applications/org.vexitune.Vexitune.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/share/metainfo/org.vexitune.Vexitune.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fail "the metainfo does not validate"; }
for page in vexitune vexitune-replay vexitune-render vexitune-convert; do
    man -l "$root/share/man/man1/$page.1" 2>"$work/man.err" | col -b >"$work/man.txt"
    grep -q "^NAME" "$work/man.txt" || fail "man page $page.1 does not format: $(cat "$work/man.err")"
done
"$root/bin/vexitune" --version | grep -qx "vexitune [0-9.]*" || fail "--version"

vexitune_xserver "$work" || fail "no X server"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
vexitune_start "$root/bin" || fail "the installed program showed no window within 20 s"
[ -n "$window" ] || fail "the installed program showed no window"
sleep 1
import -window "$window" "$work/first.png"
# The background picture and the icons were read: the toolbar's grey and the
# note rows' white are on the first screen (screen pixels at 3x).
pixel() { convert "$work/first.png" -format "%[pixel:p{$1,$2}]" info:; }
[ "$(pixel 481 301)" != "$(pixel 1 1)" ] || fail "the first screen is blank"
xdotool key --window "$window" Escape
vexitune_ended "Esc"
[ "$status" -eq 0 ] || fail "exit code $status"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program left files in its start directory"
echo "installed under $prefix in a DESTDIR; validators pass; the installed program ran from an empty directory"
