#!/usr/bin/env bash
# The README's picture is what scripts/screenshot.sh makes of the editor
# today, pixel for pixel; when the screen changes, the script remakes it.
# Usage: screenshot_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$source_dir/scripts/screenshot.sh" "$build" "$work/today.png" || {
    echo "FAIL: scripts/screenshot.sh did not make the picture" >&2
    exit 1
}
differ=$(compare -metric AE "$source_dir/docs/screenshot.png" "$work/today.png" null: 2>&1)
if [ "$differ" != 0 ]; then
    echo "FAIL: docs/screenshot.png is not the editor of today ($differ pixels differ);" \
        "remake it with scripts/screenshot.sh $build docs/screenshot.png" >&2
    exit 1
fi
