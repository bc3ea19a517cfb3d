#!/usr/bin/env bash
# Configures and builds into build/ (or the folder named by BUILD_DIR).
# Extra arguments go to CMake, for example -DZZ_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DZZ_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir"
