# A voice filled to its 65534 notes by pastes through the real main loop,
# then every command that adds a note, by key and by icon, at the end
# position and before a note: none adds one, none is heard, none leaves a
# step to undo. Playing from the last note and from the end position of the
# full voice ends as it should. Three Ctrl+Z then take the three pastes
# back, and the song saved is the one note typed first.
# Usage: bash fullvoicereplay_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"

# saveas NAME: the Save As icon, its name field, the name.
saveas() {
    printf 'click 196 15\nclick 150 96\ntype %s\nkey enter\nmove 100 50\n' "$1"
}
# copy FROM TO: the Copy range dialog with both indexes typed in.
copy() {
    printf 'ext alt-c\nclick 180 53\ntype %s\nkey enter\nclick 180 71\ntype %s\nkey enter\nkey enter\nmove 100 50\n' "$1" "$2"
}
# paste TIMES: the Paste dialog with the number typed in.
paste() {
    printf 'ext alt-v\nclick 150 68\ntype %s\nkey enter\nkey enter\nmove 100 50\n' "$1"
}

mkdir -p "$work/run"
cp "$build/cel1.dat" "$build/bckpic.dat" "$work/run/"

# One note, 255 copies of it: 256; 254 copies of those (255 would pass the
# limit): 65280; 254 more: 65534.
fill="move 100 50
key 5
ext right
$(copy 1 1)
$(paste 255)
$(copy 1 256)
$(paste 255)
$(copy 1 254)
$(paste 1)"

adders='ext ins
key s
key 4
key 2
click 65 62
click 264 97
click 284 97
move 100 50
ext left
key c
click 308 97
move 100 50
ext home
ext ins'

script="$fill
$adders
move 100 50
ext end
key space
wait 1000
ext right
key space
wait 1000
$(saveas full.snd)
key enter
key ctrl-z
key ctrl-z
key ctrl-z
$(saveas undone.snd)
key esc
expect-exit 0
"
run full "$work/run" 0 "$script" --no-fm
run ref "$work/run" 0 "key 5
$(saveas ref.snd)
key esc
expect-exit 0
" --no-fm

[ -f "$work/run/ref.snd" ] || fail "the reference song was not saved"
# 65534 notes are more than a file holds: the save says so (a key takes the
# message away) and writes nothing.
[ -e "$work/run/full.snd" ] && fail "the full voice was saved, though no file holds it"
cmp -s "$work/run/undone.snd" "$work/run/ref.snd" ||
    fail "three Ctrl+Z after the pastes do not give back the one note typed"

# Heard: the digit 5 as it is typed, then the last note played from; the
# refused digits and the end position sound nothing.
if [ -f "$work/full/events.log" ]; then
    tones=$(events full | grep -c '^speaker [0-9]')
    [ "$tones" -eq 2 ] || fail "$tones tones heard, expected 2: $(events full | grep '^speaker [0-9]' | head -5 | tr '\n' ' ')..."
    [ "$(events full | grep '^speaker [0-9]' | sort -u | wc -l)" -eq 1 ] ||
        fail "the note played from is not the note typed"
else
    fail "no event log"
fi

[ "$failures" -eq 0 ]
