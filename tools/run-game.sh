#!/bin/sh
# Installs what is missing, builds Tarla and starts it. Extra arguments go to the game,
# for example: tools/run-game.sh --headless
set -e
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tarla
exec ./build/tarla "$@"
