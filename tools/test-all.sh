#!/bin/sh
# Installs what is missing, builds everything with warnings as errors and runs every test;
# then does the same in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

# Headless runs: no sound card, no display.
export ALSOFT_DRIVERS=null
unset DISPLAY WAYLAND_DISPLAY

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARLA_WERROR=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARLA_WERROR=ON -DTARLA_SANITIZE=ON -DTARLA_BENCH=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
# The code that hands work between threads, under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARLA_WERROR=ON -DTARLA_TSAN=ON -DTARLA_BENCH=OFF >/dev/null
cmake --build build-tsan --target flow_services_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -R "ServicesStartup|TaskTest"
echo "tarla: all tests passed (plain, address/undefined and thread sanitizer builds)"
