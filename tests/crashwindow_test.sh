#!/usr/bin/env bash
# A crash of the program in a real window: with a note changed and not
# saved, SIGSEGV and then SIGABRT sent to it each write the song beside its
# file (NAME.save, then NAME.1.save), byte for byte the song a replay of the
# same key saves, say where on stderr, and the program still ends by the
# signal.
# Usage: crashwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
source "$source/scripts/xserver.sh"

vexitune_session
vexitune_xserver "$work" || fail "no X server"
# The crashes are expected: no core files.
ulimit -c 0

song=demoquest.snd001
mkdir "$work/songs" "$work/run" "$work/replayrun"
cp "$source/tests/data/$song" "$work/songs/"
cp "$source/tests/data/$song" "$build/cel1.dat" "$build/bckpic.dat" "$work/replayrun/"

# The same key in a replay, then F2 writes the song as it should be kept.
printf '%s\n' "move 100 50" "key 7" "ext f2" "key esc" "expect-exit 0" >"$work/save.txt"
"$build/vexitune-replay" --song "$work/replayrun/$song" "$work/replayrun" "$work/save.txt" "$work/out" \
    >/dev/null 2>"$work/replay.err" || fail "the replay failed: $(cat "$work/replay.err")"
want=$work/replayrun/$song
cmp -s "$want" "$source/tests/data/$song" && fail "the replay's key changed nothing"

cd "$work/run"
for crash in SEGV:139:$song.save ABRT:134:$song.1.save; do
    IFS=: read -r sig code file <<<"$crash"
    vexitune_start "$build" "$work/songs/$song" || fail "no window within 20 s"
    waittitle "$song - Vexitune"
    xdotool mousemove --window "$window" 301 151
    # The first note of voice 1 becomes id 7; the title marks it unsaved
    # once the pass that took the key has ended.
    xdotool key --window "$window" 7
    waittitle "*$song - Vexitune"
    kill -"$sig" "$app"
    vexitune_ended "SIG$sig"
    [ "$status" -eq "$code" ] || fail "SIG$sig: exit status $status, not $code"
    [ -f "$work/songs/$file" ] || fail "SIG$sig: no $file beside the song"
    cmp "$want" "$work/songs/$file" || fail "SIG$sig: $file is not the song with the key typed"
    grep -q "is in $work/songs/$file" "$work/app.log" || fail "SIG$sig: stderr does not say where the song went"
done
cmp -s "$work/songs/$song" "$source/tests/data/$song" || fail "the song's own file was changed"
[ -z "$(ls -A "$work/run")" ] || fail "something was written in the start directory: $(ls -A "$work/run")"
echo "SIGSEGV and SIGABRT with a note unsaved: the song went to $song.save and $song.1.save, statuses 139 and 134"
