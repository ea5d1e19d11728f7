#!/usr/bin/env bash
# The sound device switch in the real window, as a person uses it: from the
# FM chip to the speaker, to the tone chip, where a typed note is heard and
# the song played, and round to the FM chip again. Each stage's window is
# compared, scaled down to the editor's 320x200, with a replay of the same
# actions; the tone chip's stage also names its device in the replay's
# event log of chip writes.
# Usage: devicewindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$2/tests/support/windowreplay.sh" "$1" "$2" devicewindow

check fm
click 300 40
replay "click 300 40"
check speaker

# On the tone chip the digit's audition and the song go to its port; the
# program waits for input again once the song has ended.
click 300 40
point 100 50
keys 5
replay "click 300 40" "move 100 50" "key 5"
keys Return
replay "key enter" "wait 2000"
check pcjr
grep -q ' port 0c0 ' "$work/pcjr/events.log" || fail "pcjr: the replay wrote nothing to the tone chip"

click 300 40
replay "click 300 40"
check fmagain

kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "the window matched the replay on the FM chip, the speaker, the tone chip and the FM chip again"
