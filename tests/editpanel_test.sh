# The current-note panel and the navigation icons through the real main
# loop, driven by the replay tool with the mouse as a person uses them: the
# id, name, octave and duration fields with refused entries, the volume
# arrows, the first and last note icons, the voice selector, the scroll
# arrows and the note slots. After each step the play-note icon plays the
# current note on the PC speaker, so the tones of the event log tell which
# note is current and what it became; Space then plays on from there.
# Usage: bash editpanel_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"

dorefreq=(880 832 784 740 700 660 624 588 556 524 492 464)
# The frequency divisor of a note id, rounded half up.
divisor() {
    local o=$(($1 / 12))
    echo $(((dorefreq[$1 % 12] * 2 + (1 << o)) / (1 << (o + 1))))
}
# The speaker's tone of a note id, rounded half up.
speakerhz() {
    local d
    d=$(divisor "$1")
    echo $(((204800 + d) / (2 * d)))
}
# printf escapes of a little-endian word.
le16() {
    printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8))
}
# One note of a quarter bar at volume 5 in voice v.
record() {
    local v=$1 d
    d=$(divisor "$2")
    printf '%s%s\\x%02x' "$(le16 32)" "$(le16 $((256 * (128 + 32 * (v - 1) + d % 16) + d / 16)))" \
        $((144 + 32 * (v - 1)))
}

# Voice 1: ids 1 to 20; voice 2: ids 40, 41, 42; voice 3 empty.
v1=""
for id in $(seq 1 20); do v1+=$(record 1 "$id"); done
v2=""
for id in 40 41 42; do v2+=$(record 2 "$id"); done
o2=$((8 + 20 * 5 + 2))
o3=$((o2 + 3 * 5 + 2))
o4=$((o3 + 2))
printf "$(le16 8)$(le16 $o2)$(le16 $o3)$(le16 $o4)${v1}\\xff\\xff${v2}\\xff\\xff\\xff\\xff\\xff\\xff" > "$work/song.snd"

play='click 147 68'
# The program waits for more at the end: the song is not saved.
run panel "$build" 1 "move 100 50
# The id field: 60 is refused, then 12.
click 65 62
type 60
key enter
type 12
key enter
$play
# The name field: H is refused, then c# gives 13 in the same octave.
click 65 71
type H
key enter
type c#
key enter
$play
# The octave field: 5 is refused, then 3 gives 37.
click 65 80
type 5
key enter
type 3
key enter
$play
# Volume down five times to 0: the note is silent but still a note, and
# volume up makes it heard again.
click 117 76
click 117 76
click 117 76
click 117 76
click 117 76
$play
click 117 69
$play
# The last note icon: note 20, shown from note 8.
click 115 100
$play
# The voice selector: up to voice 2, its cursor on its first note, and back.
click 285 69
$play
click 285 76
$play
# Voice 1's row scrolled left twice: its cursor in the last slot is taken
# back to note 19.
click 8 120
click 8 120
$play
# Voice 2's row scrolled right takes its cursor from slot 1 to note 2; a
# click on that slot makes voice 2 current there.
click 310 147
click 25 147
$play
# The first note icon.
click 15 100
$play
# Slot 1 of voice 1 (shown from note 6) makes voice 1 current on note 6.
click 25 120
$play
# The duration field: 0 is refused, then 24; Space plays on from note 6.
click 210 72
type 0
key enter
type 24
key enter
move 100 50
key space
" --song "$work/song.snd" --no-fm
grep -q 'script used up while the program still waits for input' "$work/panel.err" ||
    fail "panel: $(cat "$work/panel.err")"

# The tones of the play-note icon, before Space.
heard=$(events panel | sed '/^key 32$/q' | sed -n 's/^speaker \([0-9]*\)$/\1/p' | tr '\n' ' ')
expected=""
for id in 12 13 37 37 20 40 20 19 41 40 6; do expected+="$(speakerhz "$id") "; done
[ "$heard" = "$expected" ] || fail "panel: play-note tones '$heard', expected '$expected'"
# Twelve plays, of which the one at volume 0 was silent.
plays=$(events panel | grep -c '^delay 490$')
[ "$plays" -eq 12 ] || fail "panel: $plays plays of the current note, expected 12"

# Playing on from note 6: 24 ticks of 16 ms for note 6, then the quarter
# bar of note 7.
times=$(sed -n '/ key 32$/,$ s/^\([0-9]*\) speaker [0-9]*$/\1/p' "$work/panel/events.log" | head -3 | tr '\n' ' ')
read -r t6 t7 t8 <<< "$times"
[ $((t7 - t6)) -eq 384 ] && [ $((t8 - t7)) -eq 512 ] || fail "panel: note 6 and 7 start at $times"
playedfirst=$(sed -n '/ key 32$/,$ s/^[0-9]* speaker \([0-9]*\)$/\1/p' "$work/panel/events.log" | head -2 | tr '\n' ' ')
[ "$playedfirst" = "$(speakerhz 6) $(speakerhz 7) " ] || fail "panel: playback began with $playedfirst"

exit $((failures > 0))
