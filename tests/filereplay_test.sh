# Files through the real main loop, driven by replay scripts: opening with
# F3 and the chooser, saving with F2, the question on Esc, and the New icon.
# Usage: bash filereplay_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"
corpus=$2/tests/data
song=demoquest.snd001

# The song as a game holds it: a corpus song with a noise voice after voice
# 3's end mark (a drum and an effect; the corpus songs have none).
original=$work/$song
head -c -2 "$corpus/$song" > "$original"
printf '\x10\x00\x00\xe4\xf0\x08\x00\x00\xe5\xf2\xff\xff' >> "$original"

# fresh NAME: a run directory with the data files and a copy of the song.
fresh() {
    mkdir -p "$work/$1.run"
    cp "$build/cel1.dat" "$build/bckpic.dat" "$original" "$work/$1.run/"
    echo "$work/$1.run"
}

# onlyfirstnote FILE: FILE differs from the song in the first note's record
# (offsets 8 to 12) and nowhere else: the noise voice is written back.
onlyfirstnote() {
    local differ
    [ "$(stat -c %s "$1")" = "$(stat -c %s "$original")" ] || return 1
    differ=$(cmp -l "$original" "$1" | awk '{print $1}')
    [ -n "$differ" ] || return 1
    for offset in $differ; do
        [ "$offset" -ge 9 ] && [ "$offset" -le 13 ] || return 1
    done
}

# blank NAME SHOT X Y W H: the rectangle of the screenshot is all black.
blank() {
    [ "$(convert "$work/$1/$2" -crop "$5x$6+$3+$4" -format '%k %[fx:maxima]' info:)" = "1 0" ]
}

# F3, ".." bckpic.dat cel1.dat and the song: the song is entry 3. The digit
# 7 changes its first note; F2 writes it back under its name at once.
run open "$(fresh open)" 0 'ext f3
ext down
ext down
ext down
key enter
key 7
move 100 50
shot changed.png
ext f2
shot saved.png
key esc
expect-exit 0
'
dir=$work/open.run
onlyfirstnote "$dir/$song" || fail "open: the saved song differs from the opened one elsewhere than the first note"
blank open changed.png 245 192 73 5 && fail "open: no \"File not saved.\" after the change"
blank open saved.png 245 192 73 5 || fail "open: \"File not saved.\" is still shown after F2"

# Esc with the change unsaved asks: Esc there keeps the program running, No
# ends it and writes nothing, Yes writes the song and ends it.
for answer in no yes; do
    key=n
    [ "$answer" = yes ] && key=y
    run "ask$answer" "$(fresh "ask$answer")" 0 "ext f3
ext down
ext down
ext down
key enter
key 7
key esc
key esc
key 7
key esc
key $key
expect-exit 0
"
    dir=$work/ask$answer.run
    if [ "$answer" = no ]; then
        cmp -s "$original" "$dir/$song" || fail "ask no: the song file was written"
    else
        onlyfirstnote "$dir/$song" || fail "ask yes: the song was not written as changed"
    fi
done

# The New icon asks first (No), empties the song and its name; F2 then asks
# for a name: an empty song, 16 bytes.
run new "$(fresh new)" 0 'ext f3
ext down
ext down
ext down
key enter
key 7
click 148 15
key n
ext f2
click 150 96
type empty.snd
key enter
key esc
expect-exit 0
'
dir=$work/new.run
[ "$(od -An -tx1 "$dir/empty.snd" | tr -d ' \n')" = 08000a000c000e00ffffffffffffffff ] ||
    fail "new: empty.snd is not the empty song"
cmp -s "$original" "$dir/$song" || fail "new: the song file was written"

# Save As over the song itself: No keeps the dialog open, Yes writes.
run saveas "$(fresh saveas)" 0 "ext f3
ext down
ext down
ext down
key enter
key 7
click 196 15
click 150 96
type $song
key enter
key n
click 150 96
type $song
key enter
key y
key esc
expect-exit 0
"
onlyfirstnote "$work/saveas.run/$song" || fail "saveas: the song was not written over"

# F2 writes the file the song was opened from, wherever a dialog has left
# the current directory since: the chooser stepped into sub/ and closed, or
# Save As with its directory field changed to sub/ and cancelled. sub/ holds
# another file of the same name, which stays as it was. In the chooser ".."
# and sub come first: the song is entry 4.
backs=$(printf 'key backspace\n%.0s' $(seq 300))
for how in f2chooser f2saveas; do
    dir=$(fresh "$how")
    mkdir "$dir/sub"
    cp "$corpus/$song" "$dir/sub/"
    if [ "$how" = f2chooser ]; then
        away=$'ext f3\next down\nkey enter\nkey esc'
    else
        away="click 196 15
click 150 78
$backs
type $dir/sub
key enter
key esc"
    fi
    run "$how" "$dir" 0 "ext f3
ext down
ext down
ext down
ext down
key enter
$away
key 7
ext f2
key esc
expect-exit 0
"
    onlyfirstnote "$dir/$song" || fail "$how: F2 did not write the song's own file as changed"
    cmp -s "$corpus/$song" "$dir/sub/$song" || fail "$how: F2 wrote over sub/$song"
    [ "$(ls -A "$dir/sub")" = "$song" ] || fail "$how: sub/ holds more than before: $(ls -A "$dir/sub")"
done

# Quit, New and Open on a changed song without a file: Yes, then Esc in the
# Save As dialog calls the command off, and the song is still there to be
# saved. 4 puts one note into the empty song.
for command in quit new open; do
    case $command in
    quit) key="key esc" ;;
    new) key="click 148 15" ;;
    open) key="ext f3" ;;
    esac
    dir=$(fresh "ask$command")
    run "ask$command" "$dir" 0 "key 4
$key
key y
key esc
ext f2
click 150 96
type kept.snd
key enter
key esc
expect-exit 0
"
    [ "$(stat -c %s "$dir/kept.snd" 2>/dev/null)" = 21 ] ||
        fail "$command, Yes, Esc: the song with its one note was not kept"
done

[ "$failures" -eq 0 ]
