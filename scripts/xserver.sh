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

vexitune_endsession() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "$XSERVER_PID" ] && kill "$XSERVER_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
