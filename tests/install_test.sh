#!/usr/bin/env bash
# The install: cmake --install into a DESTDIR puts the four programs, the data
# files, the desktop entry, the icons, the man pages, the metainfo, the MIME
# type and the licence where a desktop and a distribution find them; the entry
# and the metainfo pass their validators; a song named as the games name
# their sounds is of the installed type and a Sun audio name is not; and the
# installed program, started under Xvfb from a directory with no data files,
# finds its own, shows the first screen and ends on Esc with 0.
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
    share/metainfo/org.vexitune.Vexitune.metainfo.xml share/mime/packages/vexitune.xml \
    share/icons/hicolor/scalable/apps/vexitune.svg \
    share/doc/vexitune/copyright share/doc/vexitune/changelog.gz; do
    [ -s "$root/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/vexitune.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon"
done

desktop-file-validate "$root/share/applications/org.vexitune.Vexitune.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$root/share/metainfo/org.vexitune.Vexitune.metainfo.xml" \
    >"$work/as.log" 2>&1 || { cat "$work/as.log" >&2; fail "the metainfo does not validate"; }
for page in vexitune vexitune-replay vexitune-render vexitune-convert; do
    man -l "$root/share/man/man1/$page.1.gz" 2>"$work/man.err" | col -b >"$work/man.txt"
    grep -q "^NAME" "$work/man.txt" || fail "man page $page.1.gz does not format: $(cat "$work/man.err")"
done

# The file manager's view: the staged MIME database beside the system's.
update-mime-database "$root/share/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database"; }
mkdir "$work/songs" "$work/nohome"
filetype() {
    XDG_DATA_DIRS="$root/share:/usr/share" XDG_DATA_HOME="$work/nohome" \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
song=$2/tests/data/demoquest.snd001
for name in sound.012 SND.12 snd.7 kq1.snd012 untitled; do
    cp "$song" "$work/songs/$name"
    [ "$(filetype "$work/songs/$name")" = audio/x-agi-sound ] ||
        fail "$name is $(filetype "$work/songs/$name"), not an AGI game sound"
done
cp "$song" "$work/songs/x.snd"
[ "$(filetype "$work/songs/x.snd")" != audio/x-agi-sound ] || fail "any .snd file is taken for an AGI game sound"
# Without the header's 08 00 an unnamed file is no sound.
{ printf '\x10\x00'; tail -c +3 "$song"; } >"$work/songs/other"
[ "$(filetype "$work/songs/other")" != audio/x-agi-sound ] || fail "the magic takes any file"
printf 'sound.012 is a name, not a sound\n' >"$work/songs/notes.txt"
[ "$(filetype "$work/songs/notes.txt")" = text/plain ] || fail "a text file is $(filetype "$work/songs/notes.txt")"

"$root/bin/vexitune" --version | grep -qx "vexitune [0-9.]*" || fail "--version"

vexitune_xserver "$work" || fail "no X server"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
vexitune_start "$root/bin" || fail "the installed program showed no window within 20 s"
[ -n "$window" ] || fail "the installed program showed no window"
# The background picture and the icons were read: the toolbar's grey and the
# note rows' white are on the first screen (screen pixels at 3x), once drawn.
pixel() { convert "$work/first.png" -format "%[pixel:p{$1,$2}]" info:; }
drawn() { import -window "$window" "$work/first.png" 2>/dev/null && [ "$(pixel 481 301)" != "$(pixel 1 1)" ]; }
for _ in $(seq 100); do
    drawn && break
    sleep 0.1
done
drawn || fail "the first screen is blank"
xdotool key --window "$window" Escape
vexitune_ended "Esc"
[ "$status" -eq 0 ] || fail "exit code $status"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program left files in its start directory"
echo "installed under $prefix in a DESTDIR; validators pass; songs are of their MIME type; the installed program ran from an empty directory"
