# A game's sounds through the real main loop, driven by replay scripts on
# scratch copies of a test game: opened from the chooser's <snd> entries or
# named at start, edited and saved into the game with F2 or Save As, and
# the ways a game's sound cannot be read or written.
# Usage: bash gamereplay_test.sh BUILD_DIR SOURCE_DIR
set -u
source "$2/tests/support/replayrun.sh" "$1"
source "$2/tests/support/gamefiles.sh"
source_dir=$(cd "$2" && pwd)
pristine=$source_dir/tests/data/games/demoquest
golden=$source_dir/tests/golden/chooser-game.png

# game NAME: a copy of the game of its own, $work/NAME/demoquest.
game() {
    mkdir -p "$work/$1"
    cp -r "$pristine" "$work/$1/"
    echo "$work/$1/demoquest"
}

# titles NAME: the window titles of the run, one a line.
titles() {
    events "$1" | sed -n 's/^title //p'
}

# pixel NAME SHOT X Y: the colour of a pixel of a screenshot.
pixel() {
    convert "$work/$1/$2" -format "%[hex:p{$3,$4}]" info:
}

# The chooser started from the game's sound 1 lists "..", then the game's
# sounds 1, 2 and 25: the game's sound 2 is entry 2, though a file
# sound.002 (another song) sits beside the game. The digit 7 changes its
# first note, and F2 writes it into the game: sound 2 is the edited song,
# nothing else of the game changed, and the file beside it is as it was.
g=$(game edit)
cp "$source_dir/tests/data/ocanada.snd002" "$g/sound.002"
run edit "$build" 0 'ext f3
ext down
ext down
key enter
key 7
ext f2
key esc
expect-exit 0
' --song "$g/sound.001"
firstnote "$(gamesound "$pristine" 2)" "$(gamesound "$g" 2)" ||
    fail "edit: the game's sound 2 is not the opened one with its first note changed"
why=$(gamekept "$pristine" "$g" 2) || fail "edit: $why"
cmp -s "$source_dir/tests/data/ocanada.snd002" "$g/sound.002" || fail "edit: the file sound.002 was written"
[ "$(titles edit | tr '\n' '|')" = "demoquest/sound.002 - Vexitune|*demoquest/sound.002 - Vexitune|demoquest/sound.002 - Vexitune|" ] ||
    fail "edit: titles were $(titles edit | tr '\n' '|')"

# Save As sound.NNN in the game's directory puts the song into the game.
# A number the game has is asked about: No goes on to the free number 40,
# Yes replaces sound 1. The sound saved is the song's from then on: F2
# after a change writes it there.
for answer in n y; do
    g=$(game "saveas$answer")
    if [ "$answer" = n ]; then
        to=40 names=$'type sound.001\nkey enter\nkey n\nclick 150 96\ntype sound.040\nkey enter'
    else
        to=1 names=$'type sound.001\nkey enter\nkey y'
    fi
    run "saveas$answer" "$build" 0 "click 196 15
click 150 96
$names
key 7
ext f2
key esc
expect-exit 0
" --song "$g/sound.002"
    firstnote "$(gamesound "$pristine" 2)" "$(gamesound "$g" $to)" ||
        fail "saveas $answer: the game's sound $to is not sound 2 with its first note changed"
    why=$(gamekept "$pristine" "$g" $to) || fail "saveas $answer: $why"
    [ -z "$(ls "$g" | grep -i '^sound')" ] || fail "saveas $answer: files were written: $(ls "$g" | tr "\n" " ")"
    [ "$(titles "saveas$answer" | tail -1)" = "demoquest/$(printf 'sound.%03d' $to) - Vexitune" ] ||
        fail "saveas $answer: the last title was $(titles "saveas$answer" | tail -1)"
done

# An entry that points past the volume's end: the box, and the song (sound
# 1, changed, not saved when Open asked) is kept and still goes into its
# own place with F2. The box's frame is light red at its top left.
g=$(game dangling)
size=$(stat -c %s "$g/VOL.0")
offset=$((size + 100000))
printf "\\x$(printf %02x $((offset >> 16)))\\x$(printf %02x $((offset >> 8 & 255)))\\x$(printf %02x $((offset & 255)))" |
    dd of="$g/SNDDIR" bs=1 seek=9 conv=notrunc status=none
cp -r "$g" "$work/dangling.before"
run dangling "$build" 0 'key 7
ext f3
key n
ext down
ext down
ext down
key enter
move 300 180
shot box.png
key space
ext f2
key esc
expect-exit 0
' --song "$g/sound.001"
[ "$(pixel dangling box.png 85 61)" = FF5555 ] || fail "dangling: no box over the screen"
firstnote "$(gamesound "$pristine" 1)" "$(gamesound "$g" 1)" ||
    fail "dangling: the changed song was not kept and saved as sound 1"
why=$(gamekept "$work/dangling.before" "$g" 1) || fail "dangling: $why"
titles dangling | grep -q 'sound.003' && fail "dangling: the title named sound 3: $(titles dangling | tr '\n' '|')"

# A game the user may not write: F2 shows the box, the song stays unsaved
# (Esc asks, No ends) and not a byte of the game changes. Root would write
# anyway, so the program runs as nobody, from a copy of the program and
# its data files that user can reach (the checkout may be closed to
# other users).
g=$(game readonly)
chmod -R a-w "$g"
chmod 755 "$work" "$work/readonly"
mkdir -m 777 "$work/readonly.out"
mkdir -m 755 "$work/readonly.run"
cp "$replay" "$build/cel1.dat" "$build/bckpic.dat" "$work/readonly.run/"
as=()
[ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
printf 'key 7\next f2\nmove 300 180\nshot box.png\nkey space\nkey esc\nkey n\nexpect-exit 0\n' >"$work/readonly.txt"
(cd "$work" && "${as[@]}" readonly.run/vexitune-replay --song "$g/sound.001" readonly.run readonly.txt readonly.out \
    >/dev/null 2>"$work/readonly.err") ||
    fail "readonly: the run failed: $(cat "$work/readonly.err")"
diff -r "$pristine" "$g" >/dev/null || fail "readonly: the game changed: $(diff -rq "$pristine" "$g")"
[ "$(pixel readonly.out box.png 91 61)" = FF5555 ] || fail "readonly: no box over the screen"
# The title until No was answered.
[ "$(sed -n '/ key 110$/q; s/^[0-9]* title //p' "$work/readonly.out/events.log" | tail -1)" = \
    "*demoquest/sound.001 - Vexitune" ] || fail "readonly: the song did not stay unsaved"

# --song names the game's sound 25; a file sound.025 beside the game is
# itself. Save As writes the song read to a plain file, plain.snd.
for what in game file; do
    g=$(game "song$what")
    want=$(gamesound "$pristine" 25) title="demoquest/sound.025 - Vexitune"
    if [ "$what" = file ]; then
        cp "$source_dir/tests/data/ocanada.snd002" "$g/sound.025"
        want=$(od -An -tx1 -v "$g/sound.025" | tr -d ' \n') title="sound.025 - Vexitune"
    fi
    run "song$what" "$build" 0 'move 100 50
click 196 15
click 150 96
type plain.snd
key enter
key esc
expect-exit 0
' --song "$g/sound.025"
    [ "$(od -An -tx1 -v "$g/plain.snd" | tr -d ' \n')" = "$want" ] || fail "song $what: the song read is not the $what's"
    [ "$(titles "song$what" | head -1)" = "$title" ] || fail "song $what: the first title was $(titles "song$what" | head -1)"
done

# The chooser in a game's directory, pixel for pixel: the subdirectory,
# then the game's sounds, then the files, the file sound.002 among them.
# The directory field shows the end of the path only, which the scratch
# directory's name does not reach. UPDATE_GOLDEN=1 writes the picture.
mkdir -p "$work/a-modders-workshop/of-adventure-games"
cp -r "$pristine" "$work/a-modders-workshop/of-adventure-games/"
g=$work/a-modders-workshop/of-adventure-games/demoquest
mkdir "$g/music"
cp "$source_dir/tests/data/ocanada.snd002" "$g/sound.002"
run chooser "$build" 0 'ext f3
move 300 180
shot chooser.png
key esc
key esc
expect-exit 0
' --song "$g/sound.001"
if [ -n "${UPDATE_GOLDEN:-}" ]; then
    convert "$work/chooser/chooser.png" -strip "$golden"
fi
differ=$(compare -metric AE "$golden" "$work/chooser/chooser.png" null: 2>&1)
[ "$differ" = 0 ] || {
    cp "$work/chooser/chooser.png" "$build/gamereplay-chooser.png"
    fail "chooser: $differ pixels differ from tests/golden/chooser-game.png (today's in $build/gamereplay-chooser.png)"
}

[ "$failures" -eq 0 ]
