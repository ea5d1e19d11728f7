#!/usr/bin/env bash
# The command line of the four programs, in one style: -h and --help print
# the help on stdout and --version the version, with status 0 and before
# any window; a bad command line prints nothing on stdout, and on stderr
# one line saying why and the usage line, with status 2; options come
# before or after the file names and "--" ends them; output that cannot be
# written to stdout ends with status 1.
# Usage: cmdline_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source "$2/tests/support/failures.sh"
corpus=$(cd "$2/tests/data" && pwd)

# run PROGRAM ARGS...: runs it in $work without a display, stdout and stderr
# into $work/out and $work/err (stdout elsewhere when $stdout is set); sets
# status.
run() {
    local program=$1
    shift
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
        "$build/$program" "$@" >"${stdout:-$work/out}" 2>"$work/err") || status=$?
}
said() { echo "status $status; stdout: $(head -c 300 "$work/out"); stderr: $(cat "$work/err")"; }

programs=(vexitune vexitune-replay vexitune-render vexitune-convert)

for program in "${programs[@]}"; do
    run "$program" --help
    cp "$work/out" "$work/help"
    usageline=$(head -n 1 "$work/help")
    [ "$status" = 0 ] && [ ! -s "$work/err" ] && [[ $usageline == "Usage: $program "* ]] ||
        fail "$program --help: $(said)"
    run "$program" -h
    [ "$status" = 0 ] && [ ! -s "$work/err" ] && cmp -s "$work/out" "$work/help" ||
        fail "$program -h is not --help: $(said)"
    run "$program" --version
    [ "$status" = 0 ] && [ ! -s "$work/err" ] && grep -qxE "$program [0-9]+\.[0-9]+\.[0-9]+" "$work/out" &&
        [ "$(wc -l < "$work/out")" = 1 ] || fail "$program --version: $(said)"

    # A full disk: the text is lost and the status says so.
    for option in --version --help; do
        stdout=/dev/full run "$program" "$option"
        [ "$status" = 1 ] && grep -qx "$program: cannot write to standard output: No space left on device" "$work/err" ||
            fail "$program $option >/dev/full: $(said)"
    done

    # Bad command lines: the reason, then the usage line --help starts with.
    for bad in --bogus -x --help=1; do
        run "$program" "$bad"
        reason=$(head -n 1 "$work/err")
        [ "$status" = 2 ] && [ ! -s "$work/out" ] && [ "$(wc -l < "$work/err")" = 2 ] &&
            [[ $reason == "$program: "* ]] && [ "$(sed -n 2p "$work/err")" = "$usageline" ] ||
            fail "$program $bad: $(said)"
    done
    # After "--" the help option is a file name: no help, and a failure.
    run "$program" -- --help x.snd
    [ "$status" != 0 ] && [ ! -s "$work/out" ] || fail "$program -- --help: $(said)"
done

# The reasons, and options after the file names. case_ PROGRAM STATUS
# STDOUT-LINE STDERR-LINE ARGS...: an empty line pattern means that stream
# must be empty; the patterns are whole lines (grep -xE).
case_() {
    local program=$1 want=$2 outline=$3 errline=$4 ok=1
    shift 4
    run "$program" "$@"
    [ "$status" = "$want" ] || ok=0
    if [ -n "$outline" ]; then grep -qxE -- "$outline" "$work/out" || ok=0; else [ ! -s "$work/out" ] || ok=0; fi
    if [ -n "$errline" ]; then grep -qxE -- "$errline" "$work/err" || ok=0; else [ ! -s "$work/err" ] || ok=0; fi
    [ "$ok" = 1 ] || fail "$program $*: $(said)"
}
case_ vexitune 2 '' 'vexitune: one file at a time' a.snd b.snd
case_ vexitune 2 '' 'vexitune: unknown option -x' a.snd -x
case_ vexitune 0 'vexitune [0-9.]+' '' a.snd --version
case_ vexitune-replay 2 '' 'vexitune-replay: --song needs a value' run script out --song
case_ vexitune-replay 2 '' 'vexitune-replay: --no-fm takes no value' --no-fm=yes run script out
case_ vexitune-replay 2 '' 'vexitune-replay: expected RUNDIR SCRIPT OUTDIR' run script
case_ vexitune-replay 0 'Usage: vexitune-replay .*' '' run script out --help
case_ vexitune-render 2 '' 'vexitune-render: --rate takes 8000 to 192000 \(not fast\)' --rate fast log out.wav
case_ vexitune-render 2 '' 'vexitune-render: --tail takes 0 to 600000 \(not -1\)' log out.wav --tail=-1
case_ vexitune-render 2 '' 'vexitune-render: expected EVENTS.LOG OUT.WAV' log
case_ vexitune-convert 2 '' 'vexitune-convert: --rate takes 8000 to 192000 \(not 100\)' a.snd out.wav --rate=100
case_ vexitune-convert 2 '' 'vexitune-convert: --device needs a value' a.snd out.wav --device

# The same work with the options first and with them last (and joined by
# "="): the same output.
cp "$corpus/demoquest.snd001" "$work/song.snd"
printf 'key esc\nexpect-exit 0\n' > "$work/script"
printf '0 port 388 20\n0 port 389 01\n16 speaker 440\n80 speaker off\n' > "$work/events.log"
mkdir "$work/run"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/run/"
# same PROGRAM OUTPUT-A OUTPUT-B "ARGS-FIRST" "ARGS-LAST": both runs succeed
# and OUTPUT-A and OUTPUT-B (paths in $work) are equal.
same() {
    local program=$1 a=$2 b=$3
    # shellcheck disable=SC2086 # the argument lists are words
    run "$program" $4
    [ "$status" = 0 ] || fail "$program $4: $(said)"
    # shellcheck disable=SC2086
    run "$program" $5
    [ "$status" = 0 ] || fail "$program $5: $(said)"
    [ -s "$work/$a" ] && cmp -s "$work/$a" "$work/$b" || fail "$program: $a and $b differ"
}
same vexitune-render a.wav b.wav "--rate 8000 --tail 10 events.log a.wav" "events.log b.wav --tail=10 --rate 8000"
same vexitune-convert a.vgm b.vgm "--device pcjr --tick editor song.snd a.vgm" \
    "song.snd b.vgm --tick=editor --device pcjr"
same vexitune-replay first/events.log last/events.log "--no-fm --song song.snd run script first" \
    "run script last --song song.snd --no-fm"
grep -q '^[0-9]* title song.snd - Vexitune$' "$work/last/events.log" ||
    fail "vexitune-replay: --song after the directories was not opened"

exit $((failures > 0))
