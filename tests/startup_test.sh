# Start-up and shutdown of the real program, driven by the replay tool: the
# data files missing, a song given at start-up, the first screen, quitting.
# Usage: bash startup_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"
corpus=$(cd "$2/tests/data" && pwd)

# Without cel1.dat: the message in text mode, exit 0, no mode switch and no
# mouse reset before it.
mkdir "$work/empty"
run nocels "$work/empty" 0 'expect-exit 0
'
[ "$(events nocels)" = "$(printf 'console Error opening cell data file.\nexit 0')" ] ||
    fail "nocels: events were $(events nocels | tr '\n' '|')"

# Without the picture: the graphics mode is entered, then left before the
# message, and the program ends with 0.
mkdir "$work/nopicture"
cp "$build/cel1.dat" "$work/nopicture/"
run nopicture "$work/nopicture" 0 'expect-exit 0
'
events nopicture | grep -E 'graphicsmode|textmode|console|exit' > "$work/nopicture.seq"
[ "$(cat "$work/nopicture.seq")" = "$(printf 'graphicsmode\ntextmode\nconsole Error opening picture file.\nexit 0')" ] ||
    fail "nopicture: events were $(tr '\n' '|' < "$work/nopicture.seq")"

# The left button held at start-up keeps the program in text mode until it is
# released; the FM chip is found and reset before the screen is drawn.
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

# Shutdown returns to the start directory after a song from elsewhere was
# read (its directory became the current one), and leaves text mode last.
run song "$build" 0 'key esc
expect-exit 0
' --song "$corpus/ocanada.snd002"
[ "$(events song | tail -2 | head -1)" = "textmode" ] || fail "song: text mode is not the last step"

exit $((failures > 0))
