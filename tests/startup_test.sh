# Start-up and shutdown of the real program, driven by the replay tool: the
# data files missing, a song given at start-up, the first screen, quitting.
# Usage: bash startup_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"
corpus=$(cd "$2/tests/data" && pwd)

# Without cel1.dat: the message in text mode, exit 1, no mode switch and no
# mouse reset before it.
mkdir "$work/empty"
run nocels "$work/empty" 0 'expect-exit 1
'
[ "$(events nocels)" = "$(printf 'console Error opening cell data file.\nexit 1')" ] ||
    fail "nocels: events were $(events nocels | tr '\n' '|')"

# Without the picture: the graphics mode is entered, then left before the
# message, and the program ends with 1.
mkdir "$work/nopicture"
cp "$build/cel1.dat" "$work/nopicture/"
run nopicture "$work/nopicture" 0 'expect-exit 1
'
events nopicture | grep -E 'graphicsmode|textmode|console|exit' > "$work/nopicture.seq"
[ "$(cat "$work/nopicture.seq")" = "$(printf 'graphicsmode\ntextmode\nconsole Error opening picture file.\nexit 1')" ] ||
    fail "nopicture: events were $(tr '\n' '|' < "$work/nopicture.seq")"

# The left button held at start-up keeps the program in text mode until it is
# released. The FM chip is tested before the mouse reset and reset only after
# the switch to graphics (the drawing of the screen follows without a logged
# step): every register 01 to f5 cleared, waveform selection and rhythm mode
# set, the instrument loaded into channels 0 to 2, all before the main loop
# takes the first key.
run heldbutton "$build" 0 'down
hold 5
up
key esc
expect-exit 0
'
events heldbutton | grep -nE '^(up|mouse .* 0|graphicsmode)' | head -3 > "$work/held.seq"
grep -q 'graphicsmode' "$work/held.seq" || fail "heldbutton: no graphics mode"
first_graphics=$(events heldbutton | grep -n '^graphicsmode' | head -1 | cut -d: -f1)
last_held=$(events heldbutton | grep -n '^mouse .* 1$' | tail -1 | cut -d: -f1)
[ -n "$last_held" ] && [ "$first_graphics" -gt "$last_held" ] ||
    fail "heldbutton: graphics mode before the button was up"
# The register writes of each stage as "reg=value" words: before the mouse
# reset, from it to the graphics mode, and from there to the first key.
events heldbutton | awk '
    BEGIN { stage = 0 }
    /^mousereset$/ { stage++ }
    /^graphicsmode$/ { stage++ }
    /^key / { exit }
    $1 == "port" && $2 == "388" { reg = $3 }
    $1 == "port" && $2 == "389" { w[stage] = w[stage] " " reg "=" $3 }
    END { for (i = 0; i < 3; i++) print "stage" i ":" w[i] }' > "$work/held.writes"
cleared=$(for r in $(seq 1 245); do printf ' %02x=00' "$r"; done)
instrument=$(for c in 0 1 2; do
    for r in 20 23 40 43 60 63 80 83 e0 e3; do printf ' %02x' $((0x$r + c)); done
    printf ' %02x' $((0xc0 + c))
done)
grep -qx 'stage0: 04=60 04=80 02=ff 04=21 04=60 04=80' "$work/held.writes" ||
    fail "heldbutton: the chip test is not the first thing: $(head -1 "$work/held.writes")"
grep -qx 'stage1:' "$work/held.writes" || fail "heldbutton: the chip was written before the graphics mode"
reset=$(grep '^stage2:' "$work/held.writes" | cut -d: -f2)
[ "${reset:0:${#cleared}}" = "$cleared" ] ||
    fail "heldbutton: the registers are not cleared after the graphics mode"
rest=${reset:${#cleared}}
[ "${rest:0:12}" = " 01=20 bd=20" ] || fail "heldbutton: no waveform selection and rhythm mode after clearing"
[ "$(sed 's/=[0-9a-f]*//g' <<< "${rest:12}")" = "$instrument" ] ||
    fail "heldbutton: the instrument writes were${rest:12}"

# A song given at start-up is read in its own directory, which the program
# changes to (the file chooser begins there); shutdown returns to the start
# directory and leaves text mode last. The title names the file.
run song "$build" 0 'key esc
expect-exit 0
' --song "$corpus/ocanada.snd002"
startdir=$(cd "$build" && pwd -P)
[ "$(events song | grep -E '^(chdir |textmode|exit)' | tr '\n' '|')" = "chdir $corpus|chdir $startdir|textmode|exit 0|" ] ||
    fail "song: directory changes and end were $(events song | grep -E '^(chdir |textmode|exit)' | tr '\n' '|')"
[ "$(events song | grep '^title ')" = "title ocanada.snd002 - Vexitune" ] ||
    fail "song: titles were $(events song | grep '^title ')"

# The Open dialog lists the song's directory, even when the song is not
# there: beside/ holds one song, entry 1 after "..". Save As writes a typed
# name there too.
mkdir "$work/beside" "$work/start"
cp "$corpus/ocanada.snd002" "$work/beside/other.snd"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/start/"
run chooser "$work/start" 0 'key space
ext f3
ext down
key enter
key esc
expect-exit 0
' --song "$work/beside/gone.snd"
[ "$(events chooser | grep '^title ' | tail -1)" = "title other.snd - Vexitune" ] ||
    fail "chooser: the Open dialog did not list beside/: titles were $(events chooser | grep '^title ' | tr '\n' '|')"
run saveas "$work/start" 0 'click 196 15
click 150 96
type copy.snd
key enter
key esc
expect-exit 0
' --song "$work/beside/other.snd"
cmp -s "$work/beside/copy.snd" "$corpus/ocanada.snd002" || fail "saveas: beside/copy.snd is not the song"
[ ! -e "$work/start/copy.snd" ] || fail "saveas: copy.snd was written in the start directory"

# A file given at start-up that is no AGI sound file, or cannot be read,
# shows its box over the empty song, as the Open command does; the song
# stays empty and untitled, and the current directory is the file's.
run nosong "$build" 0 'move 300 180
shot empty.png
key esc
expect-exit 0
'
printf 'hello, not a song\n' > "$work/text.snd"
for bad in text.snd missing.snd; do
    run "bad-$bad" "$build" 0 'move 300 180
shot box.png
key space
shot after.png
key esc
expect-exit 0
' --song "$work/$bad"
    cmp -s "$work/bad-$bad/box.png" "$work/nosong/empty.png" && fail "$bad: no box over the first screen"
    cmp -s "$work/bad-$bad/after.png" "$work/nosong/empty.png" ||
        fail "$bad: the screen after the box is not the empty song's"
    [ "$(events "bad-$bad" | grep -E '^(chdir |title )' | tr '\n' '|')" = "chdir $work|title Vexitune|chdir $startdir|" ] ||
        fail "$bad: directory changes and titles were $(events "bad-$bad" | grep -E '^(chdir |title )' | tr '\n' '|')"
done

exit $((failures > 0))
