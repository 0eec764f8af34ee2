#!/bin/sh
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a short fixed time, seeded from
# the shipped assets. A crash, a leak, undefined behaviour or a hang stops it with exit code 1;
# the input that did it is left in build-fuzz/findings/. docs/fuzzing.md says how to run longer.
#
#   FUZZ_SECONDS=N      seconds per target (default 20)
#   FUZZ_TARGETS="..."  some of: scene prefab playscript settings gltf (default all)
#   FUZZ_JOBS=N         build jobs (default 6)
set -e
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
targets=${FUZZ_TARGETS:-"scene prefab playscript settings gltf"}
jobs=${FUZZ_JOBS:-6}

# clang 16 or newer: older ones cannot compile lambdas that capture structured bindings.
cxx=""
for c in clang++-19 clang++-18 clang++-17 clang++-16 clang++; do
    if command -v "$c" >/dev/null 2>&1; then
        major=$("$c" -dumpversion | cut -d. -f1)
        if [ "$major" -ge 16 ]; then cxx=$c; break; fi
    fi
done
if [ -z "$cxx" ]; then
    echo "fuzz: no clang 16 or newer (apt-get install clang-16 libclang-rt-16-dev); fuzz targets skipped"
    exit 0
fi
cc=$(echo "$cxx" | sed 's/clang++/clang/')

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" -DTARLA_FUZZ=ON -DTARLA_SANITIZE=ON -DTARLA_TESTS=OFF -DTARLA_BENCH=OFF >/dev/null
names=""
for t in $targets; do names="$names fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build build-fuzz -j "$jobs" --target $names

# Seeds: what the game ships (scenes, prefabs, play scripts), the documented settings file and
# the test models. The corpus grows in build-fuzz/corpus/<target>/ from run to run.
seed() {
    dir=build-fuzz/seeds/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    shift
    n=0
    for f in "$@"; do
        [ -f "$f" ] || continue
        n=$((n + 1))
        cp "$f" "$dir/$n-$(basename "$f")"
    done
}
seed scene assets/scenes/*.json tests/data/scenes-good/assets/scenes/*.json
seed prefab $(find assets/prefabs tests/data -path '*prefabs*' -name '*.json' | sort)
seed playscript $(find assets/play docs/examples -name '*.jsonl' | sort)
seed gltf tests/platform/gles/assets/models/*.gltf
mkdir -p build-fuzz/seeds/settings
printf '%s\n' '{"volume": 0.8, "mute": false, "resolutionScale": 1.0, "effects": true, "controlScheme": "wheel", "tiltSensitivity": 1.0, "showOverlay": false, "fullscreen": false}' \
    >build-fuzz/seeds/settings/documented.json

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ALSOFT_DRIVERS=null
# Stacks with names: the symbolizer of the same clang when there is one.
for s in "llvm-symbolizer-$(echo "$cxx" | sed -n "s/.*-//p")" llvm-symbolizer; do
    if command -v "$s" >/dev/null 2>&1; then export ASAN_SYMBOLIZER_PATH="$(command -v "$s")"; break; fi
done
mkdir -p build-fuzz/findings
status=0
for t in $targets; do
    mkdir -p "build-fuzz/corpus/$t"
    echo "fuzz: $t for $seconds s"
    log=build-fuzz/fuzz_$t.log
    # rss_limit: a reader that allocates gigabytes for a small file is a finding too.
    if ! "build-fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=262144 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-" \
        "build-fuzz/corpus/$t" "build-fuzz/seeds/$t" >"$log" 2>&1; then
        echo "fuzz: $t found a fault; the input is in build-fuzz/findings/, the log in $log:"
        tail -40 "$log"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/fuzz: $t: /"
    fi
done
exit $status
