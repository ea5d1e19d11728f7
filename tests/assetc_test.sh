#!/bin/bash
# The asset compiler refuses artwork that the program could not use, says
# where the fault is, and writes nothing then.
# Usage: assetc_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
src=$2
assetc=$build/assetc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# compile <case> <expected exit: 0 or 1> <text the output must hold>
compile() {
    local name=$1 want=$2 text=$3
    local output status
    output=$("$assetc" "$work/assets" "$work/out" 2>&1)
    status=$?
    if { [ "$want" = 0 ] && [ $status -ne 0 ]; } || { [ "$want" != 0 ] && [ $status -eq 0 ]; }; then
        echo "FAIL $name: exit $status"; echo "$output"; failures=$((failures + 1)); return
    fi
    if ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL $name: output lacks \"$text\""; echo "$output"; failures=$((failures + 1)); return
    fi
    if [ "$want" != 0 ] && { [ -e "$work/out/cel1.dat" ] || [ -e "$work/out/bckpic.dat" ]; }; then
        echo "FAIL $name: output left behind"; failures=$((failures + 1)); return
    fi
    echo "ok   $name"
}

# A fresh copy of the artwork, and output files of an earlier run, which a
# refused run must not leave looking up to date.
fresh() {
    rm -rf "$work/assets" "$work/out" && cp -r "$src/assets" "$work/assets"
    mkdir "$work/out" && touch "$work/out/cel1.dat" "$work/out/bckpic.dat"
}

fresh
compile "the real artwork" 0 "of 15621 pixel bytes"
[ -s "$work/out/cel1.dat" ] && [ -s "$work/out/bckpic.dat" ] || { echo "FAIL outputs missing"; failures=$((failures + 1)); }

# 100 more rows of the 179-wide note bar: 17,900 more bytes than the store holds.
fresh
awk '{ print } /^cel 68 Notes$/ { getline; print; for (i = 0; i < 100; i++) print $0 }' \
    "$src/assets/cels.txt" >"$work/assets/cels.txt"
compile "a set larger than the store" 1 "33428 of 15621 pixel bytes"

fresh
sed -i 's/^cel 2 Untagged$/cel 2 Tagged/' "$work/assets/cels.txt"
compile "a cel under another's name" 1 "cel 2 must be Untagged"

fresh
sed -i '0,/^cel 2 Untagged$/{s/^cel 2 Untagged$/cel 3 Untagged/}' "$work/assets/cels.txt"
compile "a cel out of its place" 1 "cel 2 must be Untagged, found 3"

fresh
sed -i '/^cel 1 Tagged$/{n;s/^nnn$/nZn/}' "$work/assets/cels.txt"
compile "a character the legend lacks" 1 "character 'Z' is not in the legend"

fresh
sed -i '/^cel 1 Tagged$/{n;s/^nnn$/nnnn/}' "$work/assets/cels.txt"
compile "a ragged grid" 1 "Tagged: rows of different widths"

fresh
sed -i 's/^icon help /icon helpme /; s/^icon help$/icon helpme/' "$work/assets/icons.txt"
compile "a missing icon" 1 "no icon is named \"help\""

exit $((failures > 0))
