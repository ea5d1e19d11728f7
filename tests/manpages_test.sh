#!/usr/bin/env bash
# The man pages: each formats without a warning from groff or man, and every
# option a program's own help names is in its page's synopsis and is an item
# of its OPTIONS section, so a page cannot fall behind its program.
# Usage: manpages_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source "$2/tests/support/failures.sh"
source_dir=$(cd "$2" && pwd)

# The lines of one section of a page formatted as plain text on lines long
# enough that nothing is broken or hyphenated.
section() {
    awk -v name="$2" '/^[A-Z]/ { inside = ($0 == name); next } inside' "$1"
}

for program in vexitune vexitune-replay vexitune-render vexitune-convert; do
    page=$source_dir/man/$program.1
    warnings=$(groff -man -ww -z "$page" 2>&1; man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$program.1 formats with warnings: $warnings"

    groff -man -Tascii -P-cbou -rLL=250n -rHY=0 "$page" 2>/dev/null >"$work/page"
    section "$work/page" SYNOPSIS >"$work/synopsis"
    # An item's tag is the line of the section indented by exactly 7 blanks.
    section "$work/page" OPTIONS | grep -E '^ {7}[^ ]' >"$work/items"

    # Whatever stream the help goes to, the options it names.
    options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/$program" --help 2>&1 | grep -oE '(^|[^A-Za-z0-9_-])--?[a-z][a-z0-9-]*' |
        sed -E 's/^[^-]+//' | sort -u)
    [ -n "$options" ] || fail "$program --help names no option"
    for option in $options; do
        word="(^|[^A-Za-z0-9-])$option([^A-Za-z0-9-]|\$)"
        grep -qE -- "$word" "$work/synopsis" || fail "$program.1: $option is not in the synopsis"
        grep -qE -- "$word" "$work/items" || fail "$program.1: $option is not an item of OPTIONS"
    done
done
exit $((failures > 0))
