#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   --sanitize   build into build-asan with AddressSanitizer and UBSan
#   --tsan       build into build-tsan with ThreadSanitizer, and run the
#                engine's and the core's tests (the threads are theirs; the
#                window's tests would report races inside Qt's own libraries,
#                which ThreadSanitizer cannot see into)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh

if [ "${1:-}" = "--tsan" ]; then
  export BUILD_DIR=build-tsan
  cmake -S . -B "$BUILD_DIR" -G Ninja -DZZ_WERROR=ON -DZZ_TSAN=ON >/dev/null
  cmake --build "$BUILD_DIR" --target test_engine test_core
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
  export QT_QPA_PLATFORM=offscreen
  TMPDIR=/dev/shm "$BUILD_DIR/tests/test_engine"
  ZIPZORPLER_NO_O_TMPFILE=1 "$BUILD_DIR/tests/test_engine"
  "$BUILD_DIR/tests/test_core"
  exit 0
fi

if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=build-asan
  bash scripts/build.sh -DZZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  export BUILD_DIR=build
  bash scripts/build.sh
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)"
