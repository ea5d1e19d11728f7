# Sourced by the shell tests that drive the real program with the replay tool.
# Sets what failures.sh sets, and replay; call with BUILD_DIR as the first
# argument of the sourcing script.
source "$(dirname "${BASH_SOURCE[0]}")/failures.sh"
replay=$build/vexitune-replay

# run NAME RUNDIR EXPECTED-STATUS SCRIPT-TEXT [OPTIONS...]: runs the script
# from $work; the output goes to $work/NAME, stdout and stderr to
# $work/NAME.out and $work/NAME.err.
run() {
    local name=$1 rundir=$2 expected=$3 script=$4
    shift 4
    printf '%s' "$script" > "$work/$name.txt"
    (cd "$work" && "$replay" "$@" "$rundir" "$name.txt" "$name" > "$name.out" 2> "$name.err")
    local status=$?
    [ "$status" -eq "$expected" ] || fail "$name: status $status, expected $expected ($(cat "$work/$name.err"))"
}

# The events of a run without their times.
events() {
    sed 's/^[0-9]* //' "$work/$1/events.log"
}
