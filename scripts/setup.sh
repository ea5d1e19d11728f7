# Sourced by run.sh and test.sh: installs the Debian packages the build and the
# tests need when any is missing, and configures a build directory.

VEXITUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEXITUNE_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libadplug-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xauth imagemagick evilwm
    libsndfile1-dev libgme-dev desktop-file-utils appstream dpkg-dev man-db bsdextrautils)

vexitune_install() {
    local missing=() pkg
    for pkg in "${VEXITUNE_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# vexitune_configure BUILD_DIR [cmake options...]
vexitune_configure() {
    local dir=$1 generator=()
    shift
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$VEXITUNE_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}
