#!/usr/bin/env bash
# The README's examples run as pasted. Every ```sh block right after a line
# "<!-- run -->" (which a rendered README does not show) runs on its own in a
# fresh copy of the repository, with the build directory as build/ and the
# build's programs on the PATH, and must not fail at any line.
# Usage: readme_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source "$2/tests/support/failures.sh"
source_dir=$(cd "$2" && pwd)
readme=$source_dir/README.md

# The blocks, each as a file named after the README line it starts on.
mkdir "$work/blocks"
lineno=0 marked=0 block=
while IFS= read -r line; do
    lineno=$((lineno + 1))
    if [ -n "$block" ]; then
        if [ "$line" = '```' ]; then block=; else printf '%s\n' "$line" >>"$block"; fi
    elif [ "$marked" = 1 ]; then
        marked=0
        if [ "$line" = '```sh' ]; then
            block=$work/blocks/$((lineno + 1))
            : >"$block"
        else
            fail "README.md:$((lineno - 1)): the run mark is not followed by a \`\`\`sh block"
        fi
    elif [ "$line" = '<!-- run -->' ]; then
        marked=1
    fi
done <"$readme"
[ -z "$block" ] || fail "README.md: the block from line ${block##*/} has no end"
blocks=$(cd "$work/blocks" && ls | sort -n)
[ -n "$blocks" ] || fail "README.md has no block marked to run"

# The repository as a clone holds it, without its build directories.
mkdir "$work/clone"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$source_dir" ls-files -z | tar -C "$source_dir" --null -T - -cf - | tar -C "$work/clone" -xf -
else
    tar -C "$source_dir" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$work/clone" -xf -
fi

for first in $blocks; do
    dir=$work/run-$first
    cp -a "$work/clone" "$dir"
    ln -s "$build" "$dir/build"
    # The failing line is told as the README's own line.
    {
        echo "set -eo pipefail"
        echo "trap 'echo \"README.md:\$((LINENO + $first - 3)): failed: \$BASH_COMMAND\" >&2' ERR"
        cat "$work/blocks/$first"
    } >"$work/script"
    if ! (cd "$dir" && PATH=$build:$PATH bash "$work/script") </dev/null >"$work/out" 2>&1; then
        fail "the README block at line $first does not run as pasted:"
        sed 's/^/    /' "$work/out" >&2
    fi
done
exit $((failures > 0))
