#!/bin/sh
# Builds the game and its tests for 64-bit ARM Linux in build-arm64/ with Debian's cross
# compiler and the :arm64 multiarch libraries, then runs the tests that need no GPU under
# qemu-user. Not part of the CI; the native build is untouched (its own build folders, its own
# packages). Needs, once (Debian 12):
#
#   dpkg --add-architecture arm64 && apt-get update
#   apt-get install g++-aarch64-linux-gnu qemu-user-static libsdl2-dev:arm64 libbullet-dev:arm64 \
#       libopenal-dev:arm64 libsqlite3-dev:arm64 libstb-dev:arm64 libegl-dev:arm64 libgles-dev:arm64 \
#       libtinygltf-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
#
# (the :arm64 packages must have the same versions as the native ones: pin them to the
# installed versions when the archive has newer ones, or apt upgrades the native side).
#
#   ARM64_JOBS=N     build jobs and tests run at once (default: the processor count)
#   ARM64_WERROR=ON  warnings as errors (default OFF: the ARM compiler may warn where the native
#                    one does not, e.g. on char being unsigned there)
set -e
cd "$(dirname "$0")/.."
jobs=${ARM64_JOBS:-$(nproc 2>/dev/null || echo 2)}
for tool in aarch64-linux-gnu-g++ qemu-aarch64-static; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "arm64: $tool is missing (see the packages at the top of $0)"
        exit 1
    fi
done
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARLA_BENCH=OFF -DTARLA_WERROR="${ARM64_WERROR:-OFF}" $launcher >/dev/null
cmake --build build-arm64 -j "$jobs"
file build-arm64/tarla 2>/dev/null | sed 's/^/arm64: /' || true

# The tests that need no GPU: not the renderer's, the snow's and the flakes' programs (they
# draw and dispatch on GLES), and not those that start the game (it renders, headless too).
export ALSOFT_DRIVERS=null
unset DISPLAY WAYLAND_DISPLAY
numbers=$(ctest --test-dir build-arm64 --show-only=json-v1 | python3 -c '
import json, os, sys
gpu = {"gles_tests", "particles_tests", "particles_snow_tests", "snow_tests", "app_tests", "tarla"}
picked = []
for n, test in enumerate(json.load(sys.stdin)["tests"], 1):
    programs = {os.path.basename(a) for a in test.get("command", [])}
    if not programs & gpu and not test["name"].startswith("docs."):
        picked.append(str(n))
print(",".join(picked))
')
count=$(echo "$numbers" | tr ',' '\n' | grep -c . || true)
echo "arm64: running $count tests that need no GPU under $(command -v qemu-aarch64-static)"
ctest --test-dir build-arm64 -j "$jobs" --output-on-failure -I ",0,,$numbers"
