#!/usr/bin/env bash
# Named pipes and terminals in the real window. The song's directory also
# holds a pipe, a link to it and a link to a terminal (/dev/ptmx), each of
# which would hold the editor in open or read. The chooser lists none of
# them (its window matches a replay of the same keys), so the last entry is
# the song; Save As onto the pipe is answered with the error box at once;
# and SIGTERM while the box is up ends the program with the changed song
# kept beside its file.
# Usage: pipewindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

vexitune_xserver "$work" || fail "no X server"

song=demoquest.snd001
mkdir "$work/run"
cp "$build/cel1.dat" "$build/bckpic.dat" "$2/tests/data/$song" "$work/run/"
cd "$work/run"
mkfifo pipe.snd
ln -s pipe.snd linkpipe.snd
ln -s /dev/ptmx terminal.snd

# The same keys in a replay first, in the same directory (the directory
# field shows it): the chooser, then the box after Save As onto the pipe.
# The replay ends waiting for a key in the box; a replay held in an open or
# a read (where an end signal would only be noted) is killed after a minute.
steps=("move 100 50" ext\ f3 ext\ down ext\ down ext\ down ext\ down ext\ down ext\ down ext\ down ext\ down
    "move 100 50" "shot chooser.png" "key enter" "key 7" "click 196 15" "click 150 96" "type pipe.snd"
    "key enter" "key y" "move 100 50" "shot box.png")
printf '%s\n' "${steps[@]}" >"$work/replay.txt"
status=0
timeout -k 5 60 "$build/vexitune-replay" "$work/run" "$work/replay.txt" "$work/replay" >/dev/null 2>"$work/replay.err" ||
    status=$?
[ "$status" -eq 1 ] && grep -q 'still waits for input' "$work/replay.err" ||
    fail "the replay failed: $(cat "$work/replay.err")"

vexitune_start "$build" || fail "no window was shown within 20 s"

# same NAME: the window, scaled down, is the replay's screenshot NAME.png.
same() {
    point 100 50
    import -window "$window" "$work/$1-window.png"
    convert "$work/$1-window.png" -sample 320x200\! "$work/$1-small.png"
    local diff
    diff=$(compare -metric AE "$work/$1-small.png" "$work/replay/$1.png" null: 2>&1) || true
    if [ "$diff" != 0 ]; then
        mkdir -p "$build/pipewindow-failed"
        cp "$work/$1-small.png" "$build/pipewindow-failed/$1-window.png"
        cp "$work/replay/$1.png" "$build/pipewindow-failed/$1-replay.png"
        fail "$1: $diff pixels differ from the replay"
    fi
}

point 100 50
# F3 and down past the end: the last entry listed.
keys F3 Down Down Down Down Down Down Down Down
same chooser
keys Return
kill -0 "$app" 2>/dev/null || fail "the program ended on opening the last entry"
# The first note of voice 1 becomes id 7; then Save As onto the pipe.
keys 7
click 196 15
click 150 96
keys p i p e period s n d Return y
same box

kill -TERM "$app"
vexitune_ended SIGTERM
[ "$status" -eq 1 ] || fail "SIGTERM with the song changed: exit status $status, not 1"
[ -p pipe.snd ] || fail "pipe.snd is no longer a named pipe"
[ -f "$song.save" ] || fail "no $song.save beside the song: $(ls)"
grep -q "$work/run/$song.save" "$work/app.log" || fail "stderr does not say where the song went"
cmp -s "$2/tests/data/$song" "$song" || fail "the song's own file was written"
differ=$(cmp -l "$song" "$song.save" | awk '{print $1}' | tr '\n' ' ') || true
[ -n "$differ" ] || fail "$song.save is the song as opened: the change is lost"
for offset in $differ; do
    [ "$offset" -ge 9 ] && [ "$offset" -le 13 ] || fail "$song.save differs at byte $((offset - 1)), outside the first note"
done
echo "the chooser listed no pipe or terminal; Save As onto the pipe gave the box; SIGTERM kept the song in $song.save"
