#!/bin/bash
# The converter's outputs stay what they were: every corpus song, and a small
# song with a noise voice and bytes after an end mark, rendered to WAV on each
# device, to VGM and to MIDI, and the MIDI pieces read into sound files; each
# output's SHA-256 against tests/golden/convert.sha256. A change of one
# sample or byte fails. After a deliberate change of an output, write the
# new sums with UPDATE_GOLDEN=1 and commit them with the change.
# Usage: bash convertsame_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source_dir=$2
tool="$build/vexitune-convert"
sums="$source_dir/tests/golden/convert.sha256"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The small song: voice 1 two notes, its end mark, then a note the games
# never reach but the editor reads on to voice 2's offset; voice 2 one note;
# voice 3 empty; the noise voice two notes (white, then periodic noise). The
# editor reads voice 1's end mark as a note of 65535 ticks, so it goes to
# the games' readings only: the tone chip, VGM and MIDI.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
{
    le16 8; le16 27; le16 34; le16 36
    printf '\x0c\x00\x1f\x04\x92\x18\x00\x0a\x08\x93'   # voice 1: two notes
    printf '\xff\xff'                                   # its end mark
    printf '\x06\x00\x0e\x00\x90\xff\xff'               # a note past it, an end mark
    printf '\x20\x00\x00\x00\x92\xff\xff'               # voice 2: one note, end
    printf '\xff\xff'                                   # voice 3: empty
    printf '\x10\x00\x00\xe4\xf2\x10\x00\x00\xe1\xf4\xff\xff'  # the noise voice
} > "$work/gap.snd"

songs=("$source_dir"/tests/data/*.snd* "$work/gap.snd")
# Each case: output suffix, then the converter's options.
cases=(
    "fm.wav|--device fm"
    "fm-13.wav|--device fm --voices 1,3 --rate 22050"
    "speaker.wav|--device speaker"
    "speaker-2.wav|--device speaker --voice 2 --rate 22050"
    "pcjr.wav|--device pcjr"
    "pcjr-24.wav|--device pcjr --voices 2,4 --rate 22050"
    "game.vgm|"
    "editor-3.vgm|--tick editor --voices 3"
    "game.mid|"
    "editor-12.mid|--tick editor --voices 1,2"
)
for song in "${songs[@]}"; do
    name=$(basename "$song")
    for c in "${cases[@]}"; do
        [ "$name" = gap.snd ] && [[ $c == fm* || $c == speaker* ]] && continue
        out="$work/out/$name.${c%%|*}"
        mkdir -p "$work/out"
        # shellcheck disable=SC2086
        "$tool" ${c#*|} "$song" "$out" 2>"$work/err" || fail "$name ${c%%|*}: $(cat "$work/err")"
    done
done
for piece in "$source_dir"/tests/data/midi/*.mid; do
    name=$(basename "$piece" .mid)
    "$tool" "$piece" "$work/out/$name.snd" 2>/dev/null || fail "$name.snd"
    "$tool" --pitch concert --tick editor --no-normalize "$piece" "$work/out/$name-concert.snd" 2>/dev/null ||
        fail "$name-concert.snd"
    "$tool" --voices 1,t2 "$piece" "$work/out/$name-hand.snd" 2>/dev/null || fail "$name-hand.snd"
done

(cd "$work/out" && sha256sum -- *) > "$work/now.sha256"
if [ -n "${UPDATE_GOLDEN:-}" ]; then
    cp "$work/now.sha256" "$sums"
    echo "wrote $sums"
    exit 0
fi
[ -s "$sums" ] || fail "no $sums"
if ! diff "$sums" "$work/now.sha256" > "$work/diff"; then
    cat "$work/diff"
    fail "converter outputs differ from $sums"
fi
echo "converter outputs: $(wc -l < "$sums") the same"
