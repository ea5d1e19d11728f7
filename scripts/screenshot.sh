#!/usr/bin/env bash
# Makes the README's picture of the editor: the replay tool opens a song of
# the test data, points at a note of the first voice and takes a shot, which
# is shown at twice its size with square pixels.
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT.png" >&2
    exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%s\n' 'move 150 120' 'shot editor.png' 'key esc' 'expect-exit 0' >"$work/script"
"$build/vexitune-replay" --song "$root/tests/data/ocanada.snd002" "$build" "$work/script" "$work/out" >/dev/null
# -strip leaves out the dates ImageMagick would write, so the same screen
# gives the same file.
convert "$work/out/editor.png" -scale 200% -strip "$out"
