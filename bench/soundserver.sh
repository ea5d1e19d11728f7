# Sourced by the benchmarks that play through SDL's PulseAudio driver.
# Needs the Debian packages pulseaudio and pulseaudio-utils.

# vexitune_soundserver WORK_DIR: starts a private PulseAudio server whose one
# output is a null sink named bench (paced by the system clock, as a card is
# by its crystal). The server and its clients keep their runtime files in
# WORK_DIR, away from any session's own server: HOME, XDG_RUNTIME_DIR,
# PULSE_RUNTIME_PATH and PULSE_SERVER are exported. Sets SOUNDSERVER_PID;
# the caller ends that process. Fails when the server does not answer.
vexitune_soundserver() {
    local work=$1
    export HOME=$work XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
        -L "module-null-sink sink_name=bench rate=48000 channels=1" \
        -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" \
        >"$work/server.log" 2>&1 &
    SOUNDSERVER_PID=$!
    export PULSE_SERVER=unix:$work/native
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    cat "$work/server.log" >&2
    echo "the sound server did not start" >&2
    return 1
}
