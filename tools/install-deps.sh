#!/bin/sh
# Installs the Debian 12 packages Tarla needs to build, run and test.
# Idempotent: prints nothing and touches nothing when every package is already there.
# With --fuzz, also the clang that builds the fuzz targets (tools/fuzz.sh, docs/fuzzing.md):
# optional, the game and its tests never need it.
set -e

PACKAGES="
build-essential cmake pkg-config ninja-build
libsdl2-dev libbullet-dev libopenal-dev libsqlite3-dev libzip-dev nlohmann-json3-dev libglm-dev libstb-dev
libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libtinygltf-dev
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core
python3 glslang-tools
xvfb xauth
"
if [ "$1" = "--fuzz" ]; then
    PACKAGES="$PACKAGES clang-16 libclang-rt-16-dev"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "tarla: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
