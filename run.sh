#!/usr/bin/env bash
# Builds Vexitune, installing what is missing, and starts it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
vexitune_install
vexitune_configure "$VEXITUNE_ROOT/build"
cmake --build "$VEXITUNE_ROOT/build" -j2
# The program reads its data files from the directory it starts in.
cd "$VEXITUNE_ROOT/build"
exec ./vexitune
