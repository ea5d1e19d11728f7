#!/bin/bash
# vexitune-render turns an event log into a WAV file: half a second of
# speaker tone plus the tail, and clear failures for bad input. An existing
# output is replaced only with --force, as the converter does.
set -u
build=$1
corpus=$2/tests/data
tool="$build/vexitune-render"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '100 delay 16\n250 speaker 391\n750 speaker off\n760 key 27\n' > "$dir/events.log"
"$tool" "$dir/events.log" "$dir/out.wav" --rate 8000 --tail 250 || fail "render failed"
# 750 ms + 250 ms at 8000 Hz, 16-bit mono, after a 44-byte header.
size=$(stat -c %s "$dir/out.wav")
[ "$size" -eq $((44 + 2 * 8000)) ] || fail "size $size"
[ "$(head -c 4 "$dir/out.wav")" = RIFF ] || fail "no RIFF header"
# Silent before the tone, sounding during it.
silent=$(od -An -v -t d2 -j 44 -N 1600 "$dir/out.wav" | tr -s ' ' '\n' | grep -cv '^0*$')
[ "$silent" -eq 0 ] || fail "sound before the tone"
loud=$(od -An -v -t d2 -j $((44 + 2 * 2000)) -N 1600 "$dir/out.wav" | tr -s ' ' '\n' | grep -c '[1-9]')
[ "$loud" -gt 500 ] || fail "no tone"

# The WAV just written is kept: the same status and words as the converter's
# for its own output that exists.
cp "$dir/out.wav" "$dir/kept.wav"
status=0
"$tool" "$dir/events.log" "$dir/out.wav" 2>"$dir/render.err" || status=$?
[ "$status" = 1 ] || fail "an existing output: status $status"
cmp -s "$dir/out.wav" "$dir/kept.wav" || fail "an existing output was written over without --force"
"$build/vexitune-convert" "$corpus/demoquest.snd001" "$dir/out.wav" 2>"$dir/convert.err" && fail "the converter wrote over the WAV"
[ "$(sed 's/^vexitune-render: //' "$dir/render.err")" = "$(sed 's/^vexitune-convert: //' "$dir/convert.err")" ] ||
    fail "the render tool says '$(cat "$dir/render.err")', the converter '$(cat "$dir/convert.err")'"
"$tool" --force "$dir/events.log" "$dir/out.wav" || fail "--force did not replace the output"
[ "$(stat -c %s "$dir/out.wav")" -eq $((44 + 2 * 48000 * 1250 / 1000)) ] || fail "--force: size $(stat -c %s "$dir/out.wav")"

"$tool" "$dir/missing.log" "$dir/x.wav" 2>/dev/null && fail "missing log accepted"
"$tool" "$dir/events.log" "$dir/nodir/x.wav" 2>/dev/null && fail "unwritable output accepted"
"$tool" "$dir/events.log" 2>/dev/null && fail "missing argument accepted"
echo "render tool: ok"
