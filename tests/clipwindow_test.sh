#!/usr/bin/env bash
# The clipboard and the help window in the real window, as a person uses
# them: three notes typed into voice 1, a range of them copied with Alt+C
# (its From field typed into), voice 3 chosen and the range pasted there
# twice with Alt+V (the increase arrow clicked), the help window opened with
# F1, turned with its tab and its page button, and closed with Esc. Each
# stage's window is compared, scaled down to the editor's 320x200, with a
# replay of the same actions; clipboardloop_test checks the song such
# actions give.
# Usage: clipwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$2/tests/support/windowreplay.sh" "$1" "$2" clipwindow

# Notes 42, 30 and 25 in voice 1, the cursor on the last.
keys 4 2 Right 3 0 Right 2 5
replay "key 4" "key 2" "ext right" "key 3" "key 0" "ext right" "key 2" "key 5"
check typed

# Alt+C proposes note 3 alone; From becomes 1; Enter copies notes 1 to 3.
keys alt+c
replay "ext alt-c"
click 180 53
keys 1 Return
replay "click 180 53" "type 1" "key enter"
check copydialog
keys Return
replay "key enter"
check copied

# Voice 3; Alt+V, the increase arrow once: two times; Enter pastes.
keys Down Down alt+v
replay "ext down" "ext down" "ext alt-v"
click 177 65
replay "click 177 65"
check pastedialog
keys Return
replay "key enter"
check pasted

# F1, the Shortcuts tab, the Next page button; Esc closes the window.
keys F1
replay "ext f1"
click 165 30
click 160 65
replay "click 165 30" "click 160 65"
check help
keys Escape
replay "key esc"
check closed

kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "the window matched the replay after a copy, a paste and the help window"
