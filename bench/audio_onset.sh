#!/usr/bin/env bash
# Note onsets on the real SDL audio path: bench/audio_onset plays through
# SDL's PulseAudio driver into a private sound server whose one output is a
# null sink, paced by the system clock as a card is by its crystal; what the
# sink played is recorded from its monitor and handed to the program.
# Needs the Debian packages pulseaudio and pulseaudio-utils.
# Usage: bench/audio_onset.sh BUILD_DIR [SERVER_LATENCY_MS]
set -euo pipefail
build=$(cd "$1" && pwd)
latency=${2:-20}
work=$(mktemp -d)
server=""
recorder=""
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server keeps its runtime files in the scratch directory, away from any
# session's own sound server.
export HOME=$work XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    -L "module-null-sink sink_name=bench rate=48000 channels=1" \
    -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" \
    >"$work/server.log" 2>&1 &
server=$!
export PULSE_SERVER=unix:$work/native
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    cat "$work/server.log" >&2
    echo "the sound server did not start" >&2
    exit 1
fi
parec -d bench.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=10 \
    >"$work/sink.raw" &
recorder=$!
# SDL asks the server for a 2.5 ms latency, which a null sink grants and
# then cannot keep even on an idle machine: each underrun delays the rest of
# the stream by its length until the stream clock takes it up. The stream
# gets SERVER_LATENCY_MS instead (20 ms unless given), as a card's sink
# would give it at least.
PULSE_LATENCY_MSEC=$latency SDL_AUDIODRIVER=pulseaudio "$build/bench/audio_onset" "$work/sink.raw"
