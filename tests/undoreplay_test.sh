# Undo and redo through the real main loop on every song of the corpus: a
# mix of edits in all three voices (digits, the fields, the octave and
# duration keys, the volume arrows, the note bar, rests, deletes, duplicates,
# a range cut, a paste of three copies, a range delete), saved as
# edited.snd; Ctrl+Z until nothing is left, saved as undone.snd; Ctrl+Y
# until nothing is left, saved as redone.snd. undone.snd must be the song as
# it was opened, redone.snd the edited one.
# Usage: bash undoreplay_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"

# saveas NAME: the Save As icon, its name field, the name.
saveas() {
    printf 'click 196 15\nclick 150 96\ntype %s\nkey enter\nmove 100 50\n' "$1"
}

# times N LINE: the line N times.
times() {
    for _ in $(seq "$1"); do echo "$2"; done
}

edits='move 100 50
key 3
click 65 71
type g
key enter
click 65 80
type 2
key enter
click 213 72
type 40
key enter
ext right
key 4
key 2
key [
key -
click 117 69
click 117 76
click 140 97
click 244 97
move 100 50
ext right
key c
key s
ext ins
click 284 97
click 296 97
click 308 97
ext del
key +
key *
move 100 50
ext alt-x
key enter
ext down
click 65 62
type 50
key enter
ext right
ext right
ext alt-v
click 177 65
click 177 65
key enter
move 100 50
ext down
ext alt-b
click 180 71
type 3
key enter
key enter
move 100 50
ext end
ext right
key 1
key 5
ext up
ext up
key ]'

for song in demoquest.snd001 demoquest.snd002 demoquest.snd025 ocanada.snd002; do
    dir=$work/$song.run
    mkdir -p "$dir"
    cp "$build/cel1.dat" "$build/bckpic.dat" "$2/tests/data/$song" "$dir/"
    script="$edits
$(saveas edited.snd)
$(times 60 'key ctrl-z')
$(saveas undone.snd)
$(times 60 'key ctrl-y')
$(saveas redone.snd)
key esc
expect-exit 0
"
    run "$song" "$dir" 0 "$script" --song "$dir/$song"
    [ -f "$dir/edited.snd" ] || { fail "$song: edited.snd was not written"; continue; }
    cmp -s "$dir/edited.snd" "$dir/$song" && fail "$song: the edits changed nothing"
    cmp -s "$dir/undone.snd" "$dir/$song" || fail "$song: undone to the start, the song is not the one opened"
    cmp -s "$dir/redone.snd" "$dir/edited.snd" || fail "$song: redone to the end, the song is not the edited one"
done

[ "$failures" -eq 0 ]
