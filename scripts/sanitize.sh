#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer (leak detection on) and
# UndefinedBehaviorSanitizer in a build directory of its own and runs it with
# ctest. Any sanitizer report ends its test with a failure, and so the run.
# Usage: scripts/sanitize.sh [BUILD DIRECTORY, default build-sanitize]
set -euo pipefail
ZEP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$ZEP_ROOT/build-sanitize}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ZEP_ROOT" -B "$build" -G Ninja -DZEP_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" > /dev/null
fi
# The tests and the programs they start; the benchmarks are left out.
cmake --build "$build" --parallel "$(nproc)" --target zep_tests zep_qt_tests zep

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$ZEP_ROOT/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
