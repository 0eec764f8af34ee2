#!/bin/sh
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for a short fixed time, seeded from
# the shipped assets, FUZZ_JOBS targets at a time. A crash, a leak, undefined behaviour or a hang
# stops it with exit code 1; the input that did it is left in build-fuzz/findings/.
# docs/fuzzing.md says how to run longer.
#
#   FUZZ_SECONDS=N      seconds per target (default 20)
#   FUZZ_TARGETS="..."  some of the targets below (default all)
#   FUZZ_JOBS=N         build jobs, and targets fuzzed at once (default: the processor count)
set -e
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
all="scene sceneassets prefab playscript settings gltf font wav image shadersource shader renderstate rendertexture
material compute buildlist physics"
targets=${FUZZ_TARGETS:-$all}
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}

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

# Seeds: what the game ships (scenes, prefabs, play scripts, fonts, sounds, images, shaders,
# materials, compute programs, settings), the documented files and the test assets. The corpus
# grows in build-fuzz/corpus/<target>/ from run to run.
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
seed sceneassets assets/scenes/*.json tests/data/scenes-good/assets/scenes/*.json
seed font assets/fonts/*.ttf
python3 tests/fuzz/make_font_seed.py build-fuzz/seeds/font/small.ttf
seed wav $(find assets tests -name '*.wav' | sort)
seed image $(find assets tests \( -name '*.png' -o -name '*.jpg' -o -name '*.tga' -o -name '*.bmp' \) -size -64k | sort)
seed shadersource $(find assets/shaders assets/compute tests/platform/gles/assets \( -name '*.vert' -o -name '*.frag' \
    -o -name '*.comp' -o -name '*.glsl' \) | sort)
seed shader $(find assets/shaders tests/platform/gles/assets/shaders -name '*.json' | sort)
seed material $(find assets/materials tests/platform/gles/assets/materials -name '*.json' | sort)
seed compute $(find assets/compute tests/platform/gles/assets/compute -name '*.json' | sort)
seed rendertexture $(find assets tests -path '*textures*' -name '*.json' | sort)
seed buildlist $(find assets tests -name build.json | sort)
seed physics $(find assets tests -name physics.json | sort)
# Render states: the passes of the shipped shaders, one a file.
seed renderstate
python3 -c '
import json, sys
n = 0
for path in sys.argv[2:]:
    try:
        passes = json.load(open(path)).get("passes", [])
    except (ValueError, AttributeError):
        continue
    for p in passes:
        n += 1
        json.dump(p, open("%s/%d.json" % (sys.argv[1], n), "w"))
' build-fuzz/seeds/renderstate $(find assets/shaders tests/platform/gles/assets/shaders -name '*.json' | sort)
# The documented forms of a texture's JSON (render texture, generated, region, image settings).
for doc in '{"width": 256, "height": 256, "depth": 16, "format": "RGBA32F", "samples": 1, "mipmaps": false}' \
    '{"generate": "checker", "size": 64, "cells": 8, "colors": [[1, 1, 1, 1], [0, 0, 0, 1]]}' \
    '{"generate": "noise", "size": 128, "seed": 7}' '{"texture": "ui/white.png", "rect": [0, 0, 1, 1]}' \
    '{"filter": "point", "wrap": "clamp", "mipmaps": false}'; do
    printf '%s\n' "$doc" >"build-fuzz/seeds/rendertexture/doc-$(printf '%s' "$doc" | cksum | cut -d' ' -f1).json"
done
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
# One target for $seconds s; its exit code is left in build-fuzz/fuzz_<target>.rc.
fuzz() {
    t=$1
    mkdir -p "build-fuzz/corpus/$t"
    log=build-fuzz/fuzz_$t.log
    # The shipped font is larger than the other files: its seed must not be cut.
    max_len=262144
    [ "$t" = font ] && max_len=1048576
    # rss_limit: a reader that allocates gigabytes for a small file is a finding too.
    code=0
    "build-fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=$max_len \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t-" \
        "build-fuzz/corpus/$t" "build-fuzz/seeds/$t" >"$log" 2>&1 || code=$?
    echo $code >"build-fuzz/fuzz_$t.rc"
}
running=0
for t in $targets; do
    echo "fuzz: $t for $seconds s"
    fuzz "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
status=0
for t in $targets; do
    log=build-fuzz/fuzz_$t.log
    if [ "$(cat "build-fuzz/fuzz_$t.rc")" != 0 ]; then
        echo "fuzz: $t found a fault; the input is in build-fuzz/findings/, the log in $log:"
        tail -40 "$log"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | sed "s/^/fuzz: $t: /"
    fi
done
exit $status
