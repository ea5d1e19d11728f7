# Sourced by the real-window tests that compare the window, at stages of a
# person's work, with a replay of the same actions.
# Call with BUILD_DIR, SOURCE_DIR and the test's name; it starts an X server
# and the program, waits for the window (in $window) and puts the pointer at
# rest. Sets build, work and app; the program, the server and the scratch
# directory go when the script ends.
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"
testname=$3

vexitune_session

vexitune_xserver "$work" || fail "no X server"
cd "$build"

vexitune_start "$build" || fail "no window was shown within 20 s"

# The replay of the same actions so far, in $work/replay.txt.
: >"$work/replay.txt"
replay() { printf '%s\n' "$@" >>"$work/replay.txt"; }

# check NAME: the window now shows what the replay shows at this point. The
# replay ends waiting for more input (the song is not saved, so nothing
# ends the program). On a difference both pictures are kept in
# BUILD_DIR/TESTNAME-failed.
check() {
    local name=$1 diff status=0
    replay "move 100 50" "shot $name.png"
    point 100 50
    import -window "$window" "$work/$name-window.png"
    cp "$work/replay.txt" "$work/$name.txt"
    "$build/vexitune-replay" "$build" "$work/$name.txt" "$work/$name" >/dev/null 2>"$work/$name.err" ||
        status=$?
    [ "$status" -eq 1 ] && grep -q 'still waits for input' "$work/$name.err" ||
        fail "$name: the replay failed: $(cat "$work/$name.err")"
    convert "$work/$name-window.png" -sample 320x200\! "$work/$name-small.png"
    diff=$(compare -metric AE "$work/$name-small.png" "$work/$name/$name.png" null: 2>&1) || true
    if [ "$diff" != 0 ]; then
        mkdir -p "$build/$testname-failed"
        cp "$work/$name-small.png" "$build/$testname-failed/$name-window.png"
        cp "$work/$name/$name.png" "$build/$testname-failed/$name-replay.png"
        fail "$name: $diff pixels differ from the replay"
    fi
}

# The pointer at rest first: a window that has just appeared takes its
# first pointer position as a move.
point 100 50
replay "move 100 50"
