#!/usr/bin/env bash
# vexitune-convert's speed: one song rendered to WAV for each device, as a
# multiple of real time (the song's length over the wall time, best of
# RUNS), and every song of a directory converted to every format.
# Usage: bench/convert.sh BUILD_DIR SONGS_DIR [RUNS]
set -euo pipefail
tool=$(cd "$1" && pwd)/vexitune-convert
songs=$(cd "$2" && pwd)
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
# The length of a 16-bit mono WAV in seconds, from its header.
wavseconds() {
    local rate bytes
    rate=$(od -An -tu4 -j24 -N4 "$1" | tr -d ' ')
    bytes=$(od -An -tu4 -j40 -N4 "$1" | tr -d ' ')
    awk -v b="$bytes" -v r="$rate" 'BEGIN { printf "%.3f", b / 2 / r }'
}

song=$songs/ocanada.snd002
for device in fm speaker pcjr; do
    best=
    for _ in $(seq "$runs"); do
        start=$(now)
        "$tool" --force --device "$device" "$song" "$work/$device.wav"
        took=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
        best=$(awk -v a="${best:-$took}" -v b="$took" 'BEGIN { print (b < a ? b : a) }')
    done
    awk -v d="$device" -v s="$(wavseconds "$work/$device.wav")" -v t="$best" \
        'BEGIN { printf "%-8s %7.2f s of sound in %.3f s: %6.0f x real time\n", d, s, t, s / t }'
done

count=$(find "$songs" -maxdepth 1 -name '*.snd*' | wc -l)
# The batch: every song to each format, WAV for each device.
batch() {
    local what=$1 start
    shift
    rm -rf "$work/batch"
    start=$(now)
    "$tool" "$@" "$songs"/*.snd* "$work/batch"
    local sound=0 f
    for f in "$work"/batch/*.wav; do
        [ -e "$f" ] && sound=$(awk -v a="$sound" -v b="$(wavseconds "$f")" 'BEGIN { print a + b }')
    done
    awk -v w="$what" -v n="$count" -v a="$start" -v b="$(now)" -v s="$sound" \
        'BEGIN { printf "all %d songs to %-12s %7.3f s", n, w ":", b - a;
                 if (s > 0) printf " (%.1f s of sound, %.0f x real time)", s, s / (b - a); print "" }'
}
batch "wav (fm)" --format wav
batch "wav (speaker)" --format wav --device speaker
batch "wav (pcjr)" --format wav --device pcjr
batch vgm --format vgm
batch mid --format mid
