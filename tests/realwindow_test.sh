#!/usr/bin/env bash
# The program users run, in a real X server: its window appears at three times
# the screen's size and shows the editor screen, and Esc pressed in it ends the
# program with code 0.
# Usage: realwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

vexitune_xserver "$work" || fail "no X server"

cd "$build"

# startwindow: starts the program and waits for its window, in $window.
startwindow() {
    # The window of a program that has just ended may still be listed.
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^Vexitune$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    # In the sanitizer build the leak check stays off for this process only:
    # the X11, D-Bus and GL libraries it loads keep allocations to the end, and
    # those the GL driver makes are reported from a module unloaded by then,
    # past any suppression by name.
    # A loaded machine's X server now and then refuses a connection: the
    # program then says it has no display, and is started once more.
    local tries=0
    window=""
    while [ -z "$window" ]; do
        tries=$((tries + 1))
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
            ./vexitune >"$work/app.log" 2>&1 &
        app=$!
        for _ in $(seq 200); do
            window=$(xdotool search --onlyvisible --name '^Vexitune$' 2>/dev/null | head -n 1) || true
            [ -n "$window" ] && break
            kill -0 "$app" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$window" ] && break
        kill -0 "$app" 2>/dev/null && break
        wait "$app" 2>/dev/null
        app=""
        [ "$tries" -lt 2 ] && grep -q 'cannot open a display' "$work/app.log" && continue
        fail "the program ended before showing its window"
    done
    [ -n "$window" ] || fail "no window named Vexitune was shown within 20 s"
    # The window is placed after it is shown: wait until it stays put.
    local before="" now
    for _ in $(seq 50); do
        now=$(xdotool getwindowgeometry "$window" 2>/dev/null | grep Position) || true
        [ -n "$now" ] && [ "$now" = "$before" ] && break
        before=$now
        sleep 0.2
    done
}

# expectend WHAT: the program ends with code 0 within 10 s of WHAT.
expectend() {
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "still running 10 s after $1"
    local status=0
    wait "$app" || status=$?
    app=""
    [ "$status" -eq 0 ] || fail "exit code $status after $1"
}

startwindow
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 960 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 960x600"

# The editor screen has many colours; a window left black has one.
colours=0
for _ in $(seq 50); do
    import -window "$window" "$work/shot.png"
    colours=$(identify -format '%k' "$work/shot.png")
    [ "$colours" -ge 8 ] && break
    sleep 0.1
done
[ "$colours" -ge 8 ] || fail "the window shows $colours colours, not the editor screen"

xdotool key --window "$window" Escape
expectend "Esc"

# A click on the exit icon (screen pixel 10, 15; three window pixels each)
# quits too, even as quick as xdotool makes it: press and release together.
startwindow
xdotool mousemove --window "$window" 31 46 click 1
expectend "a click on the exit icon"
echo "window shown at 960x600 with $colours colours; Esc and the exit icon ended the program with code 0"
