#!/usr/bin/env bash
# SIGTERM to the program in a real window. With a change unsaved the song is
# written beside the current file (untitled.save, there is no name yet), the
# place is said on stderr and the status is 1; the file holds the song byte
# for byte, as a replay of the same keys saves it. With nothing unsaved the
# program just ends, with status 0 and no file.
# Usage: signalwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

vexitune_xserver "$work" || fail "no X server"

mkdir "$work/run" "$work/replayrun"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/run/"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/replayrun/"
cd "$work/run"

# start: the program in $work/run, its window in $window.
start() {
    vexitune_start "$build" || fail "no window was shown within 20 s"
    point 100 50
}

# terminated: sends SIGTERM and sets status to the program's exit status.
terminated() {
    kill -TERM "$app"
    vexitune_ended SIGTERM
}

start
terminated
[ "$status" -eq 0 ] || fail "nothing unsaved: exit status $status, not 0"
[ -z "$(ls ./*.save 2>/dev/null)" ] || fail "nothing unsaved, yet a file was written: $(ls ./*.save)"

# On the empty song 4 appends a note to voice 1.
start
keys 4
terminated
[ "$status" -eq 1 ] || fail "a change unsaved: exit status $status, not 1"
[ -f untitled.save ] || fail "no untitled.save"
grep -q "$work/run/untitled.save" "$work/app.log" || fail "stderr does not say where the song went"

# The same key in a replay, then F2 saves it under a name.
printf '%s\n' "key 4" "ext f2" "click 150 96" "type x.snd" "key enter" "key esc" "expect-exit 0" \
    >"$work/save.txt"
"$build/vexitune-replay" "$work/replayrun" "$work/save.txt" "$work/out" >/dev/null 2>"$work/replay.err" ||
    fail "the replay failed: $(cat "$work/replay.err")"
cmp "$work/replayrun/x.snd" untitled.save || fail "untitled.save is not the song the replay saves"
echo "SIGTERM: nothing unsaved ended with 0 and no file; a change unsaved went to untitled.save ($(stat -c %s untitled.save) bytes), status 1"
