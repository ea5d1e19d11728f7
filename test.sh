#!/usr/bin/env bash
# Builds Vexitune, installing what is missing, and runs every test twice: as
# built for use, and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
vexitune_install

failed=0
runtests() {
    (cd "$1" && ctest --output-on-failure --timeout 600 -j2) || failed=1
}

vexitune_configure "$VEXITUNE_ROOT/build"
cmake --build "$VEXITUNE_ROOT/build" -j2
runtests "$VEXITUNE_ROOT/build"

vexitune_configure "$VEXITUNE_ROOT/build-asan" -DVEXITUNE_SANITIZE=ON
cmake --build "$VEXITUNE_ROOT/build-asan" -j2
# Any report fails the test that made it.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
runtests "$VEXITUNE_ROOT/build-asan"

if [ "$failed" -ne 0 ]; then
    echo "Some tests failed." >&2
    exit 1
fi
echo "All tests passed, with and without the sanitizers."
