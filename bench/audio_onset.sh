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
SOUNDSERVER_PID=""
recorder=""
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null || true
    [ -n "$SOUNDSERVER_PID" ] && kill "$SOUNDSERVER_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/soundserver.sh"
vexitune_soundserver "$work"
parec -d bench.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=10 \
    >"$work/sink.raw" &
recorder=$!
# SDL asks the server for a 2.5 ms latency, which a null sink grants and
# then cannot keep even on an idle machine: each underrun delays the rest of
# the stream by its length until the stream clock takes it up. The stream
# gets SERVER_LATENCY_MS instead (20 ms unless given), as a card's sink
# would give it at least.
PULSE_LATENCY_MSEC=$latency SDL_AUDIODRIVER=pulseaudio "$build/bench/audio_onset" "$work/sink.raw"
