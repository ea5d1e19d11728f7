#!/usr/bin/env bash
# A game's sound in the real window, as a person works on a game: the
# program started on GAME/sound.001 of a copy of a test game, one note
# changed with a digit key, F2. The title loses its "*" once the sound is
# in the game; the game's sound 1 then holds the change, and every other
# sound, entry and file of the game is as it was. Then sound 2 is chosen
# in the Open dialog (the game's directory lists "..", then its sounds),
# changed and saved the same way. Last, Save As puts it into the game
# twice: as sound.040, a free number, at once, and as sound.025 once the
# overwrite question is answered Yes.
# Usage: gamewindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/scripts/xserver.sh"
source "$source_dir/tests/support/gamefiles.sh"

vexitune_session

vexitune_xserver "$work" || fail "no X server"

pristine=$source_dir/tests/data/games/demoquest
cp -r "$pristine" "$work/"
game=$work/demoquest
cd "$work"

vexitune_start "$build" "$game/sound.001" || fail "no window was shown within 20 s"
waittitle "demoquest/sound.001 - Vexitune"

point 100 50
# The first note of voice 1 becomes id 7.
keys 7
waittitle "*demoquest/sound.001 - Vexitune"
keys F2
waittitle "demoquest/sound.001 - Vexitune"

firstnote "$(gamesound "$pristine" 1)" "$(gamesound "$game" 1)" ||
    fail "the game's sound 1 is not the opened one with its first note changed"
why=$(gamekept "$pristine" "$game" 1) || fail "$why"
first=$(gamesound "$game" 1)

keys F3
keys Down Down Return
waittitle "demoquest/sound.002 - Vexitune"
point 100 50
keys 7
waittitle "*demoquest/sound.002 - Vexitune"
keys F2
waittitle "demoquest/sound.002 - Vexitune"

firstnote "$(gamesound "$pristine" 2)" "$(gamesound "$game" 2)" ||
    fail "the game's sound 2 is not the one chosen in the Open dialog with its first note changed"
[ "$(gamesound "$game" 1)" = "$first" ] || fail "saving sound 2 changed sound 1"
why=$(gamekept "$pristine" "$game" 1 2) || fail "$why"
second=$(gamesound "$game" 2)

# saveas KEY...: the Save As button, the file name field, the name's keys
# and Enter.
saveas() {
    click 196 15
    click 150 96
    keys "$@" Return
}

saveas s o u n d period 0 4 0
waittitle "demoquest/sound.040 - Vexitune"
[ "$(gamesound "$game" 40)" = "$second" ] || fail "Save As sound.040 did not put the song into the game's sound 40"
[ ! -e "$game/sound.040" ] || fail "Save As sound.040 made a file beside the game"

saveas s o u n d period 0 2 5
# The overwrite question, then Yes.
keys y
waittitle "demoquest/sound.025 - Vexitune"
[ "$(gamesound "$game" 25)" = "$second" ] || fail "Save As sound.025 and Yes did not replace the game's sound 25"
why=$(gamekept "$pristine" "$game" 1 2 25 40) || fail "$why"

xdotool key Escape
vexitune_ended "Esc (was something left unsaved?)"
[ "$status" -eq 0 ] || fail "exit code $status"
echo "edited the game's sounds 1 (named at start) and 2 (chosen in the Open dialog) in the window, saved them into the game with F2, and put sound 2 into slots 40 (free) and 25 (asked) with Save As"
