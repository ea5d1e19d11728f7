#!/usr/bin/env bash
# A libFuzzer target for a bounded time, from the given inputs (.hex seeds
# turned into bytes) in a scratch corpus; for ctest in a VEXITUNE_FUZZ
# build. A failing input is kept in the working directory.
#
#   fuzz/runfor.sh SECONDS FUZZER FUZZREPLAY INPUT...
set -euo pipefail
seconds=$1 fuzzer=$2 replay=$3
shift 3
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$replay" --convert "$corpus" "$@"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$PWD/" "$corpus"
