# Sourced by the scripts that need a real X server without a screen.

# vexitune_xserver WORK_DIR: starts Xvfb on a display number it finds free,
# exports DISPLAY and sets XSERVER_PID. Fails when the server does not come up.
vexitune_xserver() {
    local work=$1
    # Xvfb picks the number itself and tells it on fd 3.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
    XSERVER_PID=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        cat "$work/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$work/display")"
}

# vexitune_windowmanager: starts a small window manager on $DISPLAY, one that
# takes full-screen requests as a desktop's does; sets WM_PID. It returns
# once the manager has said it runs (_NET_SUPPORTING_WM_CHECK on the root),
# as a desktop's has before any program starts: a program that starts in
# between takes the screen for one without a manager, and its window can
# be asked for the focus before the manager has shown it.
vexitune_windowmanager() {
    evilwm -nosoliddrag >"$work/wm.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    cat "$work/wm.log" >&2
    echo "the window manager did not start" >&2
    return 1
}

# vexitune_session: a scratch directory in $work, and a trap that ends the
# program started into $app, the X server and the directory when the script
# ends, however it ends.
vexitune_session() {
    work=$(mktemp -d)
    XSERVER_PID=""
    WM_PID=""
    app=""
    trap vexitune_endsession EXIT
}

# fail MESSAGE: ends the test with the message and the program's output.
fail() {
    echo "FAIL: $*" >&2
    echo "--- program output:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}

vexitune_endsession() {
    # KILL, not TERM: ended by TERM with unsaved changes, the program would
    # leave a rescue copy of the song in its directory.
    [ -n "$app" ] && kill -KILL "$app" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XSERVER_PID" ] && kill "$XSERVER_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}

# The title of the program's window, and a wait of up to 5 s for it to read
# TEXT; fails otherwise.
title() { xdotool getwindowname "$window"; }
waittitle() {
    for _ in $(seq 50); do
        [ "$(title)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the title is '$(title)', expected '$1'"
}

# vexitune_start BIN_DIR [ARGS...]: starts the program users run
# (BIN_DIR/vexitune) in the current directory with ARGS (a file to open),
# its output in $work/app.log and its input trace (docs/windowtests.md) in
# $trace, and sets app and window: the window of that process, found by its
# _NET_WM_PID, whatever its title. Fails when no window comes within 20 s.
# The sanitizer build's leak check stays off for this process (the X11 and
# GL libraries keep allocations to the end).
vexitune_start() {
    trace=$work/trace.txt
    : >"$trace"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
        VEXITUNE_INPUT_TRACE=$trace "$1/vexitune" "${@:2}" >"$work/app.log" 2>&1 &
    app=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
    [ -n "$window" ]
}

# vexitune_ended WHAT: waits up to 10 s for the program in $app to end after
# WHAT and puts its exit status in $status; fails when it is still running.
vexitune_ended() {
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "still running 10 s after $1"
    status=0
    wait "$app" || status=$?
    app=""
}

# Input to the program's window ($window), for the tests. Each helper
# waits until the program has taken the input and shown what it made of it
# (the input trace, docs/windowtests.md), never for a time.

# traced: the number of lines in the trace so far.
traced() { wc -l <"$trace"; }

# waittrace FROM WHAT PATTERN...: waits up to 30 s until the trace, after
# its first FROM lines, has lines matching each PATTERN (a whole line, an
# extended regular expression) in that order; fails naming WHAT otherwise,
# or when the program ends first.
waittrace() {
    local from=$1 what=$2 want end=$((SECONDS + 30))
    shift 2
    want=$(printf '%s\n' "$@")
    while [ "$SECONDS" -le "$end" ]; do
        awk -v from="$from" -v want="$want" '
            BEGIN { n = split(want, p, "\n"); i = 1 }
            NR > from && i <= n && $0 ~ ("^(" p[i] ")$") { i++ }
            END { exit i <= n }' "$trace" && return 0
        kill -0 "$app" 2>/dev/null || fail "the program ended before it had taken $what"
        sleep 0.02
    done
    fail "$what was not taken within 30 s; the trace ends: $(tail -n 8 "$trace" | tr '\n' '|')"
}

# send XDOTOOL-COMMAND...: the input, then Shift pressed and released in the
# same xdotool run (the editor has no use for Shift alone, and the window
# system delivers it after everything before it). Waits until the program
# has taken the Shift and then waits for input, with all it drew shown.
send() {
    local from
    from=$(traced)
    xdotool "$@" key shift
    waittrace "$from" "'$*'" 'keyup Left Shift' idle
}

# Screen pixel (X, Y) is the middle of window pixels 3X..3X+2.
wx() { echo $((3 * $1 + 1)); }
# The pointer to screen pixel (X, Y). With no window manager the keyboard
# goes to the window under the pointer.
point() { send mousemove --window "$window" "$(wx "$1")" "$(wx "$2")"; }
# A click of the left button at screen pixel (X, Y): the pointer taken
# there first, as a person's hand stops before it presses.
click() {
    point "$1" "$2"
    send click 1
}
# Keys one at a time, each taken before the next: a field keeps only the
# last of the keys waiting when it looks, as on the real machine.
keys() {
    local k
    for k in "$@"; do
        send key "$k"
    done
}
