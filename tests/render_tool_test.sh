#!/bin/bash
# vexitune-render turns an event log into a WAV file: half a second of
# speaker tone plus the tail, and clear failures for bad input.
set -u
build=$1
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

"$tool" "$dir/missing.log" "$dir/x.wav" 2>/dev/null && fail "missing log accepted"
"$tool" "$dir/events.log" "$dir/nodir/x.wav" 2>/dev/null && fail "unwritable output accepted"
"$tool" "$dir/events.log" 2>/dev/null && fail "missing argument accepted"
echo "render tool: ok"
