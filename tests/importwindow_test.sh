#!/usr/bin/env bash
# A MIDI piece imported and opened in the real window: the converter writes
# an A4, a C5 and an E5 as a song; the editor, started with it, names it in
# the title and shows its first note in the panel as the replay of the same
# song does (the editor's A of octave 1, id 21, which the converter's tests
# check in the replay's panel and on the FM chip). Esc ends with 0.
# Usage: importwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session
vexitune_xserver "$work" || fail "no X server"

# Type 0, 30 pulses a quarter note: A4, C5 and E5, a quarter each.
printf 'MThd\0\0\0\6\0\0\0\1\0\36MTrk\0\0\0\34' >"$work/piece.mid"
printf '\0\220\105\177\36\200\105\0\0\220\110\177\36\200\110\0\0\220\114\177\36\200\114\0\0\377\57\0' >>"$work/piece.mid"
"$build/vexitune-convert" "$work/piece.mid" "$work/piece.snd" 2>"$work/import.txt" ||
    fail "the import failed: $(cat "$work/import.txt")"
grep -q "voice 1 kept 3 notes and dropped 0" "$work/import.txt" || fail "the import said: $(cat "$work/import.txt")"

cd "$work"
vexitune_start "$build" piece.snd || fail "no window within 20 s"
waittitle "piece.snd - Vexitune"
point 100 50
import -window "$window" "$work/window.png"
printf 'move 100 50\nshot open.png\n' >"$work/replay.txt"
status=0
"$build/vexitune-replay" --song piece.snd "$build" replay.txt replay >/dev/null 2>"$work/replay.err" || status=$?
[ "$status" -eq 1 ] && grep -q 'still waits for input' "$work/replay.err" ||
    fail "the replay failed: $(cat "$work/replay.err")"
convert "$work/window.png" -sample 320x200\! "$work/window-small.png"
diff=$(compare -metric AE "$work/window-small.png" "$work/replay/open.png" null: 2>&1) || true
if [ "$diff" != 0 ]; then
    mkdir -p "$build/importwindow-failed"
    cp "$work/window-small.png" "$work/replay/open.png" "$build/importwindow-failed/"
    fail "$diff pixels differ from the replay"
fi
xdotool key --window "$window" Escape
vexitune_ended "Esc"
[ "$status" -eq 0 ] || fail "exit code $status"
echo "the imported piece opened in the window as in the replay"
