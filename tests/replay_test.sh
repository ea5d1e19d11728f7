# The replay tool end to end: the real program driven by small scripts.
# Usage: bash replay_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"

# Esc ends the program; the expected status holds, the log has the key and
# the end, a screenshot of the graphics screen is a 320x200 PNG.
run quit "$build" 0 'shot first.png
key esc
expect-exit 0
'
grep -qx '[0-9]* key 27' "$work/quit/events.log" || fail "quit: Esc not in the log"
grep -qx '[0-9]* exit 0' "$work/quit/events.log" || fail "quit: exit not in the log"
[ "$(head -c 8 "$work/quit/first.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "quit: first.png is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$work/quit/first.png" | tr -s ' ')" = " 0 0 1 64 0 0 0 200" ] ||
    fail "quit: first.png is not 320x200"

# A script that ends while the program still waits fails, saying why.
run early "$build" 1 'move 10 10
'
grep -q 'script used up while the program still waits for input' "$work/early.err" ||
    fail "early: no message"

# The program ending before the script is used up fails, naming the line.
run leftover "$build" 1 'key esc
key a
'
grep -q 'script line 2 (key a)' "$work/leftover.err" || fail "leftover: no message"

# An exit status other than the expected one fails.
run wrongstatus "$build" 1 'key esc
expect-exit 3
'

# A bad line is reported with its file and line number, before the run.
run badline "$build" 2 '# nothing yet
press a
'
grep -q '^badline.txt:2: ' "$work/badline.err" || fail "badline: no line number"
[ ! -e "$work/badline" ] || fail "badline: the run started"

# --help describes the script language.
"$replay" --help > "$work/help.out" || fail "--help: status $?"
for word in key ext type burst move down up click hold wait stall shot expect-exit; do
    grep -q "^  $word" "$work/help.out" || fail "--help: no '$word'"
done

# Bad command lines.
"$replay" "$build" 2> /dev/null
[ $? -eq 2 ] || fail "missing arguments accepted"
"$replay" --bogus "$build" "$work/quit.txt" "$work/x" 2> /dev/null
[ $? -eq 2 ] || fail "unknown option accepted"

[ "$failures" -eq 0 ]
