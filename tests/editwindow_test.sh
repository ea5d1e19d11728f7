#!/usr/bin/env bash
# Editing in the real window, as a person works: a click on the end position
# of voice 2, two digits, ], * and Insert, the song played with Enter and
# stopped with Space, then the cursor keys, the keypad, Delete, Alt+letter
# and a held key. Each stage's window is compared, scaled down to the
# editor's 320x200, with a replay of the same actions.
# Usage: editwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

fail() {
    echo "FAIL: $*" >&2
    echo "--- program output:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}

vexitune_xserver "$work" || fail "no X server"
cd "$build"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    ./vexitune >"$work/app.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vexitune$' | head -n 1) ||
    fail "no window named Vexitune was shown within 20 s"

# Screen pixel (X, Y) is the middle of window pixels 3X..3X+2.
wx() { echo $((3 * $1 + 1)); }
# With no window manager the keyboard goes to the window under the pointer.
point() { xdotool mousemove --window "$window" "$(wx "$1")" "$(wx "$2")"; }
keys() {
    xdotool key --delay 60 "$@"
    sleep 0.3
}

# The replay of the same actions so far, in $work/replay.txt.
: >"$work/replay.txt"
replay() { printf '%s\n' "$@" >>"$work/replay.txt"; }

# check NAME: the window now shows what the replay shows at this point. The
# replay ends waiting for more input (the song is not saved, so nothing
# ends the program). On a difference both pictures are kept in
# BUILD_DIR/editwindow-failed.
check() {
    local name=$1 diff status=0
    replay "move 100 50" "shot $name.png"
    point 100 50
    sleep 0.5
    import -window "$window" "$work/$name-window.png"
    cp "$work/replay.txt" "$work/$name.txt"
    "$build/vexitune-replay" "$build" "$work/$name.txt" "$work/$name" >/dev/null 2>"$work/$name.err" ||
        status=$?
    [ "$status" -eq 1 ] && grep -q 'still waits for input' "$work/$name.err" ||
        fail "$name: the replay failed: $(cat "$work/$name.err")"
    convert "$work/$name-window.png" -sample 320x200\! "$work/$name-small.png"
    diff=$(compare -metric AE "$work/$name-small.png" "$work/$name/$name.png" null: 2>&1) || true
    if [ "$diff" != 0 ]; then
        mkdir -p "$build/editwindow-failed"
        cp "$work/$name-small.png" "$build/editwindow-failed/$name-window.png"
        cp "$work/$name/$name.png" "$build/editwindow-failed/$name-replay.png"
        fail "$name: $diff pixels differ from the replay"
    fi
}

# The pointer at rest first: a window that has just appeared takes its
# first pointer position as a move.
point 100 50
sleep 1
replay "move 100 50"

# Voice 2's end position; 4 and 2 give note 42; ] makes it 54; * dots the
# duration (48); Insert puts a rest before it; - twice lengthens the rest
# to 192 ticks, three seconds.
point 25 145
xdotool click 1
sleep 0.3
replay "click 25 145"
keys 4 2 bracketright asterisk Insert minus minus
replay "key 4" "key 2" "key ]" "key *" "ext ins" "key -" "key -"
check typed

# Enter plays, Space stops within the rest: the cursor stays on it.
keys Return
sleep 0.5
keys space
replay "key enter" "wait 500" "key space"
check stopped

# The cursor keys and the keypad's arrows (NumLock off): End, Left, Right,
# Home, then keypad Right and Left leave the cursor on the rest; Delete
# removes it; Alt+S and Alt+C arrive as Alt keys, not as S (rest) and C
# (duplicate); keypad Insert puts a rest back before note 54.
keys End Left Right Home KP_Right KP_Left Delete alt+s alt+c KP_Insert
replay "ext end" "ext left" "ext right" "ext home" "ext right" "ext left" "ext del" \
    "ext alt-s" "ext alt-c" "ext ins"
check keys

# Voice 3 gets nine notes of id 7 (7, then C eight times, the cursor on the
# first); Right held down repeats until the cursor stands at the end
# position, where it stops.
keys Down 7 c c c c c c c c
xdotool keydown Right
sleep 2.5
xdotool keyup Right
sleep 0.3
replay "ext down" "key 7" "key c" "key c" "key c" "key c" "key c" "key c" "key c" "key c" \
    "ext right" "ext right" "ext right" "ext right" "ext right" "ext right" "ext right" \
    "ext right" "ext right"
check held

kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "the window matched the replay after typing, playing, the cursor and Alt keys and a held key"
