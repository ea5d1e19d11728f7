#!/usr/bin/env bash
# The .deb as a distribution would take it, built as a packager builds it:
# without the tests, in two build directories of this tree. cpack refuses
# without a maintainer; the two packages are the same bytes, every time in
# them the last commit's at the latest; the binaries are stripped and
# hardened (every compile fortified and stack-protected, position-independent,
# linked with relro and now); man pages and the changelog are compressed; and
# lintian finds no error or warning, its overrides being exactly the three
# misspelt texts the program shows.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
maintainer="Package Test <package-test@vexitune.test>"
programs=(vexitune vexitune-replay vexitune-render vexitune-convert)

# configure DIR [cmake options]: a packager's build of this tree, built.
configure() {
    local dir=$1
    shift
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXITUNE_TESTS=OFF "$@" \
        >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring $dir"; }
    cmake --build "$dir" -j2 >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "building $dir"; }
}
# package DIR: the .deb cpack makes there, in DIR/out.
package() {
    (cd "$1" && cpack -G DEB -B "$1/out") >"$1/cpack.log" 2>&1
}

configure "$work/a"
# Without the tests the build looks for none of their libraries.
! grep -E '^(GTest_DIR|benchmark_DIR|X11_X11_LIB|__pkg_config_checked_GME)\b' "$work/a/CMakeCache.txt" >&2 ||
    fail "a build without the tests looked for a library of theirs"
! package "$work/a" || fail "cpack made a .deb without a maintainer"
grep -q 'VEXITUNE_MAINTAINER' "$work/a/cpack.log" || { cat "$work/a/cpack.log" >&2; fail "cpack did not say the maintainer must be set"; }

configure "$work/a" -DVEXITUNE_MAINTAINER="$maintainer"
package "$work/a" || { cat "$work/a/cpack.log" >&2; fail "cpack -G DEB failed"; }
configure "$work/b" -DVEXITUNE_MAINTAINER="$maintainer"
package "$work/b" || { cat "$work/b/cpack.log" >&2; fail "cpack -G DEB failed in the second directory"; }
deb=$(ls "$work"/a/out/*.deb)
if ! cmp -s "$deb" "$work"/b/out/*.deb; then
    for side in a b; do
        mkdir "$work/x$side"
        dpkg-deb -R "$work"/$side/out/*.deb "$work/x$side"
        dpkg-deb --fsys-tarfile "$work"/$side/out/*.deb | tar -tv --full-time >"$work/list$side"
    done
    diff "$work/lista" "$work/listb" >&2 || true
    diff -r "$work/xa" "$work/xb" >&2 || true
    fail "two builds of one tree gave different packages"
fi

# Times: none later than the last commit's.
if epoch=$(git -C "$src" log -1 --format=%ct 2>/dev/null); then
    dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{print $4 " " $5}' | sort -u >"$work/times"
    while read -r stamp; do
        [ "$(date -d "$stamp" +%s)" -le "$epoch" ] || fail "a file dated $stamp, after the last commit"
    done <"$work/times"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vexitune ] || fail "package name $(field Package)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "maintainer '$(field Maintainer)'"
[ "$(field Description | wc -l)" -ge 4 ] || fail "no long description: $(field Description)"
[ "$(field Installed-Size)" -lt 1024 ] || fail "installed size $(field Installed-Size) KiB"
depends=$(field Depends)
for lib in libsdl2 libadplug libpng16 libsndfile1 libc6; do
    grep -q "\b$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
expected=(/usr/share/vexitune/cel1.dat /usr/share/vexitune/bckpic.dat
    /usr/share/applications/org.vexitune.Vexitune.desktop
    /usr/share/metainfo/org.vexitune.Vexitune.metainfo.xml
    /usr/share/mime/packages/vexitune.xml /usr/share/icons/hicolor/scalable/apps/vexitune.svg
    /usr/share/doc/vexitune/copyright /usr/share/doc/vexitune/changelog.gz
    /usr/share/lintian/overrides/vexitune)
for p in "${programs[@]}"; do
    expected+=("/usr/bin/$p" "/usr/share/man/man1/$p.1.gz")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/vexitune.png")
done
for f in "${expected[@]}"; do
    grep -qx "$f" "$work/files" || fail "not in the package: $f"
done
! grep -q '^/usr/local' "$work/files" || fail "files under /usr/local in the package"
! grep -q '/man/.*\.1$' "$work/files" || fail "an uncompressed man page"

# The compile and link lines of each program, and what they made.
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
for p in "${programs[@]}"; do
    ninja -C "$work/a" -t commands "$p" >"$work/commands"
    grep ' -c ' "$work/commands" >"$work/compiles" || fail "no compile lines for $p"
    # Position-independent: -fPIE for the programs' own files, -fPIC for the
    # libraries linked into them.
    for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong '-fPI[CE]' -O2; do
        unhardened=$(grep -cv -- " $flag " "$work/compiles" || true)
        [ "$unhardened" -eq 0 ] || fail "$unhardened compiles of $p without $flag: $(grep -v -- " $flag " "$work/compiles" | head -1)"
    done
    link=$(grep -- "-o $p " "$work/commands") || fail "no link line for $p"
    for flag in -Wl,-z,relro,-z,now -pie; do
        grep -q -- " $flag " <<<"$link " || fail "$p linked without $flag: $link"
    done
    bin=$work/root/usr/bin/$p
    readelf -h "$bin" | grep -q 'Type:.*DYN' || fail "$p is not position-independent"
    readelf -l "$bin" | grep -q GNU_RELRO || fail "$p has no relro segment"
    readelf -d "$bin" | grep -q 'FLAGS.*BIND_NOW' || fail "$p is not bound at start"
    ! readelf -S "$bin" | grep -q '\.symtab\|\.debug_' || fail "$p is not stripped"
done
for page in "${programs[@]}"; do
    man -l "$work/root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q NAME || fail "$page.1.gz does not read"
done
gzip -dc "$work/root/usr/share/doc/vexitune/changelog.gz" | dpkg-parsechangelog -l - -S Maintainer |
    grep -qxF "$maintainer" || fail "the changelog does not name the maintainer"

lintian --fail-on error,warning --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian finds errors or warnings"; }
for word in openning diffrent Interpeter; do
    grep -q "^O: vexitune: spelling-error-in-binary $word " "$work/lintian.log" ||
        { cat "$work/lintian.log" >&2; fail "no override used for '$word'"; }
done
! grep -E '^[EWI]: .*(unused-override|mismatched-override|hardening-no-)' "$work/lintian.log" >&2 ||
    fail "lintian: overrides not used, or a binary not hardened"
echo "$(basename "$deb"), $(field Installed-Size) KiB installed, built twice the same; lintian:"
grep -v '^O: ' "$work/lintian.log" || true
