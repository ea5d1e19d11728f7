# Sourced by run.sh and test.sh: installs the Debian packages the build and the
# tests need when any is missing, and configures a build directory.

VEXITUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What the programs and their data files need to build.
VEXITUNE_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libadplug-dev libpng-dev
    libsndfile1-dev)
# What only the tests, the benchmarks and the fuzz targets need.
VEXITUNE_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libgme-dev xvfb xdotool xauth
    imagemagick evilwm desktop-file-utils appstream dpkg-dev man-db bsdextrautils lintian
    shared-mime-info libglib2.0-bin)

# vexitune_install [programs]: the packages the build and the tests need, or
# with "programs" those of the programs alone.
vexitune_install() {
    local wanted=("${VEXITUNE_PACKAGES[@]}") missing=() pkg
    [ "${1:-}" = programs ] || wanted+=("${VEXITUNE_TEST_PACKAGES[@]}")
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# vexitune_configure BUILD_DIR [cmake options...]: the tests are on unless an
# option says otherwise.
vexitune_configure() {
    local dir=$1 generator=() tests=(-DVEXITUNE_TESTS=ON)
    shift
    command -v ninja >/dev/null && generator=(-G Ninja)
    [[ " $* " == *" -DVEXITUNE_TESTS="* ]] && tests=()
    cmake -S "$VEXITUNE_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" "$@"
}
