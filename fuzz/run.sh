#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# SECONDS (default 60) from its seeds, the inputs that once failed it and,
# for the song and MIDI readers, the real songs and pieces. Inputs that fail land in
# build-fuzz/fuzz-work/; turn one into a .hex in fuzz/found/ once fixed.
#
#   fuzz/run.sh [SECONDS] [TARGET...]     targets: readsong showpcx loadcels readmidi readgame
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
vexitune_install

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(readsong showpcx loadcels readmidi readgame)

build=$VEXITUNE_ROOT/build-fuzz
vexitune_configure "$build" -DCMAKE_CXX_COMPILER=clang++ -DVEXITUNE_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target fuzzreplay "${targets[@]/%/_fuzz}"

# The largest input each target tries: songs reach the 16-bit offset limit,
# pictures and icon files span more than one block or the whole store, a
# game's table and volume hold a few resources.
declare -A maxlen=([readsong]=70000 [showpcx]=20000 [loadcels]=16000 [readmidi]=40000 [readgame]=20000)

work=$build/fuzz-work
for target in "${targets[@]}"; do
    corpus=$work/$target-corpus
    mkdir -p "$corpus"
    shopt -s nullglob
    inputs=("$VEXITUNE_ROOT"/fuzz/seeds/"$target"-*.hex "$VEXITUNE_ROOT"/fuzz/found/"$target"-*.hex)
    shopt -u nullglob
    "$build/fuzz/fuzzreplay" --convert "$corpus" "${inputs[@]}"
    if [ "$target" = readsong ]; then
        cp "$VEXITUNE_ROOT"/tests/data/*.snd* "$corpus"/
        chmod u+w "$corpus"/*
    fi
    if [ "$target" = readmidi ]; then
        cp "$VEXITUNE_ROOT"/tests/data/midi/*.mid "$corpus"/
        chmod u+w "$corpus"/*
    fi
    echo "== $target: $seconds s"
    "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -max_len="${maxlen[$target]}" \
        -artifact_prefix="$work/$target-" -print_final_stats=1 "$corpus"
done
