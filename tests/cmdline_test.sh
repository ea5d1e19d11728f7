#!/usr/bin/env bash
# The editor's command line: --help and --version print and end with 0
# before any window; a bad command line prints the usage on stderr and ends
# with 2.
# Usage: cmdline_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# case_ STATUS STDOUT-LINE STDERR-LINE ARGS...: an empty line pattern means
# that stream must be empty.
case_() {
    local want=$1 out=$2 err=$3 status=0
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY "$build/vexitune" "$@" >"$work/out" 2>"$work/err" || status=$?
    local ok=1
    [ "$status" = "$want" ] || ok=0
    if [ -n "$out" ]; then grep -qxE -- "$out" "$work/out" || ok=0; else [ ! -s "$work/out" ] || ok=0; fi
    if [ -n "$err" ]; then grep -qxE -- "$err" "$work/err" || ok=0; else [ ! -s "$work/err" ] || ok=0; fi
    if [ "$ok" = 0 ]; then
        echo "FAIL: vexitune $*: status $status (want $want); stdout: $(cat "$work/out"); stderr: $(cat "$work/err")" >&2
        failures=$((failures + 1))
    fi
}
case_ 0 'Usage: vexitune \[FILE\]' '' --help
case_ 0 'vexitune [0-9]+\.[0-9]+\.[0-9]+' '' --version
case_ 2 '' 'Usage: vexitune \[FILE\]' --bogus
case_ 2 '' 'vexitune: unknown option -x' -x
case_ 2 '' 'vexitune: one file at a time' a.snd b.snd
exit $((failures > 0))
