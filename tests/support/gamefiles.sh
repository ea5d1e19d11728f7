# Sourced by the shell tests that look inside a version 2 game: its sounds
# read as the game's interpreter finds them, and what a save may change.

# gamesound GAMEDIR N: sound N's resource bytes, in hex; nothing when the
# table has no entry for it.
gamesound() {
    local entry head vol offset length
    entry=($(od -An -tu1 -v -j $((3 * $2)) -N 3 "$1/SNDDIR" 2>/dev/null))
    [ "${#entry[@]}" -eq 3 ] && [ "${entry[0]}" -ne 255 ] || return 0
    vol=$((entry[0] >> 4))
    offset=$(((entry[0] & 15) << 16 | entry[1] << 8 | entry[2]))
    head=($(od -An -tu1 -v -j "$offset" -N 5 "$1/VOL.$vol" 2>/dev/null))
    length=$((head[3] | head[4] << 8))
    od -An -tx1 -v -j $((offset + 5)) -N "$length" "$1/VOL.$vol" 2>/dev/null | tr -d ' \n'
}

# soundentry GAMEDIR N: the 3 bytes of sound N's entry in hex, ffffff past
# the table's end.
soundentry() {
    local entry
    entry=$(od -An -tx1 -v -j $((3 * $2)) -N 3 "$1/SNDDIR" 2>/dev/null | tr -d ' \n')
    echo "${entry:-ffffff}"
}

# gamekept BEFORE AFTER N...: AFTER is the game BEFORE was, but for its
# sounds N...: every other file the same, every byte of the old volume
# still there at its place, every other sound's entry and resource the
# same. Says what differs and fails otherwise.
gamekept() {
    local before=$1 after=$2 name n entries
    shift 2
    for name in $(ls "$before"); do
        case $name in
        SNDDIR | VOL.*) ;;
        *) cmp -s "$before/$name" "$after/$name" || { echo "$name changed"; return 1; } ;;
        esac
    done
    cmp -s -n "$(stat -c %s "$before/VOL.0")" "$before/VOL.0" "$after/VOL.0" ||
        { echo "a byte of the old VOL.0 changed"; return 1; }
    entries=$(($(stat -c %s "$after/SNDDIR") / 3))
    [ $(($(stat -c %s "$before/SNDDIR") / 3)) -gt "$entries" ] && entries=$(($(stat -c %s "$before/SNDDIR") / 3))
    for n in $(seq 0 $((entries - 1))); do
        [[ " $* " == *" $n "* ]] && continue
        [ "$(soundentry "$before" "$n")" = "$(soundentry "$after" "$n")" ] ||
            { echo "the entry of sound $n changed"; return 1; }
        [ "$(gamesound "$before" "$n")" = "$(gamesound "$after" "$n")" ] ||
            { echo "sound $n changed"; return 1; }
    done
}

# firstnote HEX1 HEX2: two songs (in hex) of one length that differ, and
# only in the first note's record (bytes 8 to 12).
firstnote() {
    [ ${#1} -eq ${#2} ] && [ "$1" != "$2" ] && [ "${1:0:16}" = "${2:0:16}" ] && [ "${1:26}" = "${2:26}" ]
}
