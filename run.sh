#!/usr/bin/env bash
# Builds the Vexitune programs and their data files, installing what is
# missing, and starts the editor. A fresh build/ leaves the tests out; one
# that test.sh made keeps them.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build=$VEXITUNE_ROOT/build
tests=OFF
grep -qx 'VEXITUNE_TESTS:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null && tests=ON
if [ $tests = ON ]; then vexitune_install; else vexitune_install programs; fi
vexitune_configure "$build" -DVEXITUNE_TESTS=$tests
cmake --build "$build" -j2 --target programs
# The program reads its data files from the directory it starts in.
cd "$build"
exec ./vexitune
