#!/usr/bin/env bash
# Editing in the real window, as a person works: a click on the end position
# of voice 2, two digits, ], * and Insert, the song played with Enter and
# stopped with Space, then the cursor keys, the keypad, Delete, Alt+letter
# and a held key. Each stage's window is compared, scaled down to the
# editor's 320x200, with a replay of the same actions.
# Usage: editwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$2/tests/support/windowreplay.sh" "$1" "$2" editwindow

# Voice 2's end position; 4 and 2 give note 42; ] makes it 54; * dots the
# duration (48); Insert puts a rest before it; - twice lengthens the rest
# to 192 ticks, three seconds.
click 25 145
replay "click 25 145"
keys 4 2 bracketright asterisk Insert minus minus
replay "key 4" "key 2" "key ]" "key *" "ext ins" "key -" "key -"
check typed

# Enter plays, Space stops within the rest: the cursor stays on it. Space
# goes once the song has begun, or it would be dropped with the keys typed
# ahead of it.
from=$(traced)
xdotool key Return
waittrace "$from" Enter 'key 13' time
keys space
replay "key enter" "wait 500" "key space"
check stopped

# The cursor keys and the keypad's arrows (NumLock off): End, Left, Right,
# Home, then keypad Right and Left leave the cursor on the rest; Delete
# removes it; Alt+S and Alt+C arrive as Alt keys, not as S (rest) and C
# (duplicate); keypad Insert puts a rest back before note 54.
keys End Left Right Home KP_Right KP_Left Delete alt+s alt+c KP_Insert
replay "ext end" "ext left" "ext right" "ext home" "ext right" "ext left" "ext del" \
    "ext alt-s" "ext alt-c" "ext ins"
check keys

# Voice 3 gets nine notes of id 7 (7, then C eight times, the cursor on the
# first); Right held down repeats until the cursor stands at the end
# position, where it stops: it is released after nine Rights are read.
keys Down 7 c c c c c c c c
from=$(traced)
xdotool keydown Right
rights=()
for _ in 1 2 3 4 5 6 7 8 9; do rights+=('key 0' 'key 77'); done
waittrace "$from" "Right held" "${rights[@]}"
send keyup Right
replay "ext down" "key 7" "key c" "key c" "key c" "key c" "key c" "key c" "key c" "key c" \
    "ext right" "ext right" "ext right" "ext right" "ext right" "ext right" "ext right" \
    "ext right" "ext right"
check held

kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "the window matched the replay after typing, playing, the cursor and Alt keys and a held key"
