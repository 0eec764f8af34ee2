#!/bin/sh
# Installs what is missing, builds everything with warnings as errors and runs every test;
# then does the same in a build with AddressSanitizer and UndefinedBehaviorSanitizer, runs the
# threaded code under ThreadSanitizer and fuzzes the readers of outside files for a short while.
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh --fuzz
jobs=$(nproc 2>/dev/null || echo 2)

# Runs ctest; when a test fails, its failure messages are repeated at the very end, so they are
# there in the last lines of a long log.
run_ctest() {
    log=$(mktemp)
    { code=0; ctest "$@" --output-on-failure 2>&1 || code=$?; echo "$code" >"$log.rc"; } | tee "$log"
    rc=$(cat "$log.rc")
    if [ "$rc" != 0 ]; then
        echo "---- failure messages (ctest exit code $rc) ----"
        grep -E -A6 ": Failure$|Sanitizer|runtime error:|Timeout|Exception:" "$log" | cut -c1-400 | tail -120
    fi
    rm -f "$log" "$log.rc"
    return "$rc"
}

# A banner for each stage, with how long the one before took and the time since the start, so
# that a long log says where it is and where the time went.
started=$(date +%s)
stage_name=""
stage_start=$started
stage() {
    now=$(date +%s)
    if [ -n "$stage_name" ]; then
        echo "==== done: $stage_name in $((now - stage_start)) s ===="
    fi
    stage_name="$1"
    stage_start=$now
    if [ -n "$stage_name" ]; then
        echo "==== $stage_name (at $((now - started)) s) ===="
    fi
}

# Headless runs: no sound card, no display.
export ALSOFT_DRIVERS=null
unset DISPLAY WAYLAND_DISPLAY

stage "plain build (warnings as errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARLA_WERROR=ON >/dev/null
cmake --build build
stage "plain tests"
# Tests that start the game wait for one of the slots that the configure step wrote into
# tarla-resources.json; the build tells ctest where that file is.
run_ctest --test-dir build -j "$jobs"

stage "address and undefined sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARLA_WERROR=ON -DTARLA_SANITIZE=ON -DTARLA_BENCH=OFF >/dev/null
cmake --build build-asan
stage "address and undefined sanitizer tests"
# intercept_tls_get_addr=0: the leak checker otherwise walks the thread-local blocks of the GL
# driver it loads at run time and, in some runs, crashes at the game's exit ("Tracer caught signal
# 11") without having found a leak.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 run_ctest --test-dir build-asan -j "$jobs"
stage "thread sanitizer build and tests"
# The code that hands work between threads, under ThreadSanitizer.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARLA_WERROR=ON -DTARLA_TSAN=ON -DTARLA_BENCH=OFF >/dev/null
cmake --build build-tsan --target flow_services_tests prefs_saving_tests
TSAN_OPTIONS=halt_on_error=1 run_ctest --test-dir build-tsan -R "ServicesStartup|TaskTest|PrefsSaving"
stage "fuzz targets"
# The readers of outside files (scenes and the assets they name, prefabs, play scripts, settings,
# fonts, sounds, images, shaders, materials, compute programs...) under libFuzzer, side by side, a
# short fixed time each (docs/fuzzing.md: longer runs).
FUZZ_SECONDS=${FUZZ_SECONDS:-15} FUZZ_JOBS="$jobs" sh tools/fuzz.sh
stage ""
echo "tarla: all tests passed in $(($(date +%s) - started)) s (plain, address/undefined and thread sanitizer builds, fuzz targets)"
