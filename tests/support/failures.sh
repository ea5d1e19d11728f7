# Sourced by the shell tests that go on after a failed case and fail at the
# end: call with BUILD_DIR as the first argument of the sourcing script.
# Sets build (its full path), work (a scratch directory removed at the
# end) and failures; fail MESSAGE counts one.
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
