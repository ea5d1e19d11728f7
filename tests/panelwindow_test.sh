#!/usr/bin/env bash
# The current-note panel and the navigation icons in the real window, as a
# person uses them: the id, name, octave and duration fields typed into
# (refused entries among them), the volume arrows, the last note icon, a
# row scrolled, a slot clicked, the voice selector, and the dot kept by a
# duration button at the end position. Each stage's window
# is compared, scaled down to the editor's 320x200, with a replay of the
# same actions.
# Usage: panelwindow_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source "$2/tests/support/windowreplay.sh" "$1" "$2" panelwindow

# Digit 5 puts a note in the empty voice 1. The id field refuses 60, then
# takes 12; the name field refuses H, then takes c#; the octave field takes
# 3; the duration field refuses 0, then takes 24.
keys 5
replay "key 5"
click 65 62
keys 6 0 Return 1 2 Return
replay "click 65 62" "type 60" "key enter" "type 12" "key enter"
click 65 71
keys H Return c numbersign Return
replay "click 65 71" "type H" "key enter" "type c#" "key enter"
click 65 80
keys 3 Return
replay "click 65 80" "type 3" "key enter"
click 210 72
keys 0 Return 2 4 Return
replay "click 210 72" "type 0" "key enter" "type 24" "key enter"
check fields

# Volume down twice and up once; C sixteen times gives 17 notes; the last
# note icon shows them from note 5; the row scrolled left once; slot 3 of
# voice 1 clicked; the voice selector up to voice 2.
click 117 76
click 117 76
click 117 69
replay "click 117 76" "click 117 76" "click 117 69"
point 100 50
keys c c c c c c c c c c c c c c c c
replay "move 100 50" "key c" "key c" "key c" "key c" "key c" "key c" "key c" "key c" \
    "key c" "key c" "key c" "key c" "key c" "key c" "key c" "key c"
click 115 100
click 8 120
click 65 120
click 285 69
replay "click 115 100" "click 8 120" "click 65 120" "click 285 69"
check icons

# Voice 2 is empty: with the dot on, the half note button gives a dotted
# half, and the note typed next at the end position takes it.
click 244 95
click 152 95
point 100 50
keys 2 1
replay "click 244 95" "click 152 95" "move 100 50" "key 2" "key 1"
check dot

kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "the window matched the replay after the panel's fields, the volume arrows, the navigation icons and the dot"
