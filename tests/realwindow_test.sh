#!/usr/bin/env bash
# The program users run, in a real X server: its window appears at three times
# the screen's size and shows the editor screen; F11 fills the screen with the
# editor letterboxed at a whole scale and F11 again gives the window back; Esc
# pressed in it, or a click on the exit icon, ends the program with code 0.
# Usage: realwindow_test.sh BUILD_DIR SOURCE_DIR
set -eEuo pipefail
build=$(cd "$1" && pwd)
source "$2/scripts/xserver.sh"

vexitune_session

# What the test saw of the program: its window, its exit status, its output.
status=""
fail() {
    trap - ERR
    echo "FAIL: $*" >&2
    echo "window: ${window:-none found}" >&2
    if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then
        echo "program: still running" >&2
    else
        echo "program: ended with status ${status:-unknown}" >&2
    fi
    echo "--- program output:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}
# Any other command that fails ends the test through fail as well.
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

window=""
vexitune_xserver "$work" || fail "no X server"
# Full screen is the window manager's to grant, as on a desktop.
vexitune_windowmanager || fail "no window manager"

cd "$build"

# startwindow: starts the program and waits for its window, in $window.
startwindow() {
    # The window of a program that has just ended may still be listed.
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name '^Vexitune$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    # In the sanitizer build the leak check stays off for this process only:
    # the X11 and D-Bus libraries it loads keep allocations to the end.
    status=""
    window=""
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
        ./vexitune >"$work/app.log" 2>&1 &
    app=$!
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Vexitune$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && return 0
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if ! kill -0 "$app" 2>/dev/null; then
        status=0
        wait "$app" || status=$?
        app=""
        fail "the program ended before showing its window"
    fi
    fail "no window named Vexitune was shown within 20 s"
}

# expectend WHAT: the program ends with code 0 within 10 s of WHAT.
expectend() {
    vexitune_ended "$1"
    [ "$status" -eq 0 ] || fail "exit code $status after $1"
}

# size: the window's size, in $WIDTH and $HEIGHT.
size() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$window") || fail "the window went away"
    eval "$geometry"
}

# shot WIDTH HEIGHT: waits until the window is WIDTHxHEIGHT and shows the
# editor screen (it has many colours; a window left black has one), and
# leaves the picture in $work/shot.txt as ImageMagick's text listing.
shot() {
    local colours=0
    for _ in $(seq 100); do
        size
        if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then
            import -window "$window" "$work/shot.png" 2>/dev/null || true
            colours=$(identify -format '%k' "$work/shot.png" 2>/dev/null) || colours=0
            [ "$colours" -ge 8 ] && break
        fi
        sleep 0.1
    done
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "the window is ${WIDTH}x${HEIGHT}, not $1x$2"
    [ "$colours" -ge 8 ] || fail "the window shows $colours colours, not the editor screen"
    convert "$work/shot.png" txt:- >"$work/shot.txt"
}

# pixelsof X Y W H: the colours of that area of the last shot, one a line.
pixelsof() {
    awk -v x0="$1" -v y0="$2" -v w="$3" -v h="$4" -F'[,: ]+' \
        '!/^#/ && $1 >= x0 && $1 < x0 + w && $2 >= y0 && $2 < y0 + h { print $0 }' "$work/shot.txt" |
        sed 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/'
}

# crisp SCALE X0 Y0: the 320x200 screen sits at X0,Y0 of the last shot with
# every screen pixel a SCALExSCALE square of one colour, and everything
# around it is black.
crisp() {
    local scale=$1 x0=$2 y0=$3
    awk -v s="$scale" -v x0="$x0" -v y0="$y0" -F'[,: ]+' '
        /^#/ { next }
        { x = $1; y = $2; c = $0; sub(/.*#/, "", c); c = substr(c, 1, 6)
          if (x < x0 || y < y0 || x >= x0 + 320 * s || y >= y0 + 200 * s) {
              if (c != "000000") { printf "bar pixel %d,%d is %s\n", x, y, c; bad = 1; exit }
              next
          }
          key = int((x - x0) / s) "," int((y - y0) / s)
          if (key in seen) {
              if (seen[key] != c) { printf "screen pixel %s is both %s and %s\n", key, seen[key], c; bad = 1; exit }
          } else seen[key] = c
        }
        END { exit bad }' "$work/shot.txt"
}

# crispshot WIDTH HEIGHT SCALE X0 Y0 WHAT: the window comes to WIDTHxHEIGHT
# with the screen crisp at SCALE at X0,Y0 (a window just resized may show a
# part not yet painted for a moment).
crispshot() {
    for _ in $(seq 20); do
        shot "$1" "$2"
        crisp "$3" "$4" "$5" >"$work/crisp.log" && return 0
        sleep 0.2
    done
    cat "$work/crisp.log" >&2
    fail "$6"
}

startwindow
crispshot 960 600 3 0 0 "the window at 960x600 is not the screen at 3x"

# Full screen: Xvfb's screen is 1280x1024, so the screen fits 4 times
# (1280x800), with bars of 112 rows above and below.
xdotool key --window "$window" F11
crispshot 1280 1024 4 0 112 "full screen is not the screen at 4x letterboxed"
xdotool key --window "$window" F11
crispshot 960 600 3 0 0 "after F11 again the window is not the screen at 3x"

xdotool key --window "$window" Escape
expectend "Esc"

# A click on the exit icon (screen pixel 10, 15; three window pixels each)
# quits too, even as quick as xdotool makes it: press and release together.
startwindow
shot 960 600
xdotool mousemove --window "$window" 31 46 click 1
expectend "a click on the exit icon"
echo "window shown at 960x600, crisp at 3x; full screen on F11 at 4x letterboxed and back;" \
    "Esc and the exit icon ended the program with code 0"
