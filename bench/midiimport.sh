#!/usr/bin/env bash
# vexitune-convert reading a large MIDI file: a song of 10,000 notes (three
# voices of 3,334, 3,333 and 3,333 notes of 4 ticks with a new pitch each)
# is exported to MIDI, then the MIDI file is read back into a sound file,
# each channel a voice, in concert pitch and at the raw levels (so the song
# exported comes back); wall time of the import, best of RUNS.
# Usage: bench/midiimport.sh BUILD_DIR [RUNS]
set -euo pipefail
tool=$(cd "$1" && pwd)/vexitune-convert
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One voice of n notes as 5-byte records and its FF FF, in octal escapes
# for printf: divisors 100 to 999 in turn, 4 ticks each.
voice() {
    local v=$1 n=$2 k d
    for ((k = 0; k < n; k++)); do
        d=$((100 + (k * 37) % 900))
        printf '\\004\\000\\%03o\\%03o\\%03o' $((d >> 4)) $((0x80 | v << 5 | (d & 15))) $((0x90 | v << 5))
    done
    printf '\\377\\377'
}
counts=(3334 3333 3333)
offset=8 header=
for v in 0 1 2 3; do
    header+=$(printf '\\%03o\\%03o' $((offset & 255)) $((offset >> 8)))
    [ $v -lt 3 ] && offset=$((offset + 5 * counts[v] + 2))
done
{
    printf "$header"
    for v in 0 1 2; do printf "$(voice $v "${counts[v]}")"; done
    printf '\377\377'
} > "$work/big.snd"
"$tool" "$work/big.snd" "$work/big.mid"

best=
for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    "$tool" --force --voices 1,2,3 --pitch concert --no-normalize "$work/big.mid" "$work/back.snd" 2>/dev/null
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    best=$(awk -v a="${best:-$took}" -v b="$took" 'BEGIN { print (b < a ? b : a) }')
done
cmp -s "$work/big.snd" "$work/back.snd" && same="the same song back" || same="A DIFFERENT SONG"
awk -v t="$best" -v s="$(stat -c %s "$work/big.mid")" -v same="$same" \
    'BEGIN { printf "10,000 notes, MIDI file of %d bytes, read in %.3f s: %s\n", s, t, same }'
