#!/usr/bin/env bash
# Files in the real window, as a new user works: a game's song opened
# through the Open icon and the chooser, one note changed with a digit key,
# the song saved under a new name through the Save As icon, the program
# quit with Esc. The new file differs from the opened one in that note's
# record only: its noise voice is written back.
# Usage: filewindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

vexitune_xserver "$work" || fail "no X server"

# The program runs in a directory of its own: its data files and one song,
# a corpus song with a noise voice after voice 3 as a game's sound has.
song=demoquest.snd001
mkdir "$work/run"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/run/"
head -c -2 "$2/tests/data/$song" > "$work/run/$song"
printf '\x10\x00\x00\xe4\xf0\x08\x00\x00\xe5\xf2\xff\xff' >> "$work/run/$song"
cp "$work/run/$song" "$work/original"
cd "$work/run"

vexitune_start "$build" || fail "no window was shown within 20 s"

point 100 50
# The Open icon; in the chooser ".." is entry 0, then bckpic.dat, cel1.dat
# and the song, entry 3 in the first column: one click selects it, the
# second opens it.
click 164 15
click 100 93
click 100 93
# The first note of voice 1 becomes id 7.
keys 7
# The Save As icon, its file name field, the new name.
click 196 15
click 150 96
keys n e w period s n d Return
xdotool key Escape

vexitune_ended "Esc (was something left unsaved?)"
[ "$status" -eq 0 ] || fail "exit code $status"

[ -f new.snd ] || fail "no new.snd was written"
[ "$(stat -c %s new.snd)" = "$(stat -c %s "$song")" ] || fail "new.snd is not as long as $song"
# cmp -l gives the 1-based offsets of the bytes that differ: all in the
# record at offsets 8 to 12.
differ=$(cmp -l "$song" new.snd | awk '{print $1}' | tr '\n' ' ') || true
[ -n "$differ" ] || fail "new.snd is the same as $song: the note did not change"
for offset in $differ; do
    [ "$offset" -ge 9 ] && [ "$offset" -le 13 ] || fail "byte $((offset - 1)) differs, outside the first note"
done
cmp -s "$work/original" "$song" || fail "the opened song was changed"
echo "opened $song (with a noise voice) through the chooser, changed its first note, saved it as new.snd (bytes differing: $differ)"
