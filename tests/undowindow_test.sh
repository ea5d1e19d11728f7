#!/usr/bin/env bash
# Undo, redo, the wheel and Ctrl+S in the real window, as a person uses
# them: notes typed into voice 1, a rest inserted and a note duplicated;
# Ctrl+Z twice, Ctrl+Y once; the wheel turned down and up over voice 1's
# row; Ctrl+S asking for a name (the song has none) and saving; Ctrl+Z and
# Ctrl+S again, which saves at once under that name. Each stage's window is
# compared, scaled down to the editor's 320x200, with a replay of the same
# actions, and each saved file with the one the replay saves.
# Usage: undowindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$2/tests/support/windowreplay.sh" "$1" "$2" undowindow

# The program and the replays save into the build directory, where they run.
name=undowindow.snd
rm -f "$build/$name"

# saved COPY: the file the window saved goes to COPY, so that the replay of
# the next check saves into a free name too.
saved() {
    [ -f "$build/$name" ] || fail "$1: Ctrl+S wrote no $name"
    mv "$build/$name" "$work/$1"
}

# samefile COPY: the replay saved the same bytes as the window; its file goes.
samefile() {
    cmp -s "$work/$1" "$build/$name" || fail "$1: the window saved other bytes than the replay"
    rm -f "$build/$name"
}

# Voice 1: 42, 30, 25, then a rest inserted before 25 and duplicated.
keys 4 2 Right 3 0 Right 2 5 Insert c
replay "key 4" "key 2" "ext right" "key 3" "key 0" "ext right" "key 2" "key 5" "ext ins" "key c"
check typed

keys ctrl+z ctrl+z
replay "key ctrl-z" "key ctrl-z"
check undone
keys ctrl+y
replay "key ctrl-y"
check redone

# Two notches down over voice 1's row, then one up.
point 150 120
send click --repeat 2 --delay 100 5
replay "move 150 120" "wheel 1" "wheel 1"
check wheeled
point 150 120
send click 4
replay "move 150 120" "wheel -1"
check wheeledback

# Ctrl+S with no name: the Save As dialog; the name typed into its field.
keys ctrl+s
replay "key ctrl-s"
check savedialog
click 150 96
keys u n d o w i n d o w period s n d Return
# The dialog's last mouse read could take the check's move without drawing
# the pointer: the replay lets a moment pass first.
replay "click 150 96" "type $name" "key enter" "wait 100"
saved first.snd
check named
samefile first.snd

# One step back, saved at once under the name.
keys ctrl+z ctrl+s
replay "key ctrl-z" "key ctrl-s"
saved second.snd
check resaved
samefile second.snd
cmp -s "$work/first.snd" "$work/second.snd" && fail "the second save wrote what the first did"

kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "the window matched the replay through undo, redo, the wheel and two saves with Ctrl+S"
