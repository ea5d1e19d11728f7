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
# takes full-screen requests as a desktop's does; sets WM_PID.
vexitune_windowmanager() {
    evilwm -nosoliddrag >"$work/wm.log" 2>&1 &
    WM_PID=$!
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

# vexitune_start BIN_DIR [FILE]: starts the program users run (BIN_DIR/vexitune)
# in the current directory, with FILE on its command line when given, its
# output in $work/app.log, and sets app and window. Fails when no window
# comes within 20 s. The sanitizer build's leak check stays off for
# this process (the X11 and GL libraries keep allocations to the end).
vexitune_start() {
    # The window of a program that has just ended may still be listed.
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^Vexitune$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
        "$1/vexitune" "${@:2}" >"$work/app.log" 2>&1 &
    app=$!
    # The title names the song once one is open.
    window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Vexitune$' | head -n 1)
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

# Input to the program's window ($window) at screen pixels, for the tests.
# Screen pixel (X, Y) is the middle of window pixels 3X..3X+2.
wx() { echo $((3 * $1 + 1)); }
# With no window manager the keyboard goes to the window under the pointer.
point() { xdotool mousemove --window "$window" "$(wx "$1")" "$(wx "$2")"; }
# A click of the left button at screen pixel (X, Y), given time to be acted on.
click() {
    point "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.5
}
keys() {
    xdotool key --delay 60 "$@"
    sleep 0.3
}
