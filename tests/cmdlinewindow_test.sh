#!/usr/bin/env bash
# A song named on the command line, in the real window: started from another
# directory with a relative path, the song is open and the title names it;
# one note changed with a digit key marks the title unsaved; F2 writes the
# file back where it was, in exactly that note's record, and clears the
# mark; Esc ends with 0.
# Usage: cmdlinewindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session
vexitune_xserver "$work" || fail "no X server"

song=demoquest.snd001
mkdir "$work/songs" "$work/elsewhere"
cp "$2/tests/data/$song" "$work/songs/"
# The data files are found beside the executable, not in the start directory.
cd "$work/elsewhere"
vexitune_start "$build" "../songs/$song" || fail "no window within 20 s"

waittitle "$song - Vexitune"
xdotool mousemove --window "$window" 301 151
sleep 0.5
# The first note of voice 1 becomes id 7.
xdotool key --window "$window" 7
waittitle "*$song - Vexitune"
xdotool key --window "$window" F2
waittitle "$song - Vexitune"
xdotool key --window "$window" Escape
vexitune_ended "Esc"
[ "$status" -eq 0 ] || fail "exit code $status"

saved=$work/songs/$song
[ "$(stat -c %s "$saved")" = "$(stat -c %s "$2/tests/data/$song")" ] || fail "the saved song changed length"
differ=$(cmp -l "$2/tests/data/$song" "$saved" | awk '{print $1}' | tr '\n' ' ') || true
[ -n "$differ" ] || fail "F2 did not change the file"
for offset in $differ; do
    [ "$offset" -ge 9 ] && [ "$offset" -le 13 ] || fail "byte $((offset - 1)) differs, outside the first note"
done
[ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written in the start directory"
echo "opened ../songs/$song from the command line; titles as expected; F2 changed bytes $differ"
