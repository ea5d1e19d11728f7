#!/usr/bin/env bash
# The .deb: cpack makes it from the same install, under /usr, with its
# run-time dependencies found from the libraries the programs link.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/out/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = vexitune ] || fail "package name $(dpkg-deb -f "$deb" Package)"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/vexitune /usr/bin/vexitune-replay /usr/bin/vexitune-render /usr/bin/vexitune-convert \
    /usr/share/vexitune/cel1.dat /usr/share/vexitune/bckpic.dat \
    /usr/share/applications/org.vexitune.Vexitune.desktop \
    /usr/share/metainfo/org.vexitune.Vexitune.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/vexitune.png /usr/share/man/man1/vexitune.1; do
    grep -qx "$f" "$work/files" || fail "not in the package: $f"
done
! grep -q '^/usr/local' "$work/files" || fail "files under /usr/local in the package"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libadplug libpng16 libsndfile1 libc6; do
    grep -q "\b$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "$(basename "$deb"): $(wc -l <"$work/files") entries; Depends: $depends"
