#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build directory of their own, and runs each
# for a bounded time from its seed inputs. Exits non-zero when a target
# crashes, reads out of bounds or hits undefined behaviour.
# Usage: scripts/fuzz.sh [SECONDS per target, default 20] [BUILD DIRECTORY]
set -euo pipefail
ZEP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
build=${2:-$ZEP_ROOT/build-fuzz}

if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh: clang++ not found, fuzz targets skipped" >&2
  exit 0
fi

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$ZEP_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DZEP_FUZZ=ON -DZEP_BUILD_GUI=OFF -DZEP_BUILD_TESTS=OFF > /dev/null
fi
cmake --build "$build" --target zep_fuzzers --parallel "$(nproc)"

status=0
shopt -s nullglob
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$ZEP_ROOT/fuzz/seeds/$name" ] && seeds=("$ZEP_ROOT/fuzz/seeds/$name")
  log="$build/fuzz/$name.log"
  echo "fuzz.sh: $name for $seconds s (log: $log)"
  if (cd "$build/fuzz" && "$target" -max_total_time="$seconds" -print_final_stats=1 \
        "$corpus" "${seeds[@]}" > "$log" 2>&1); then
    grep -E "^Done|^stat::(number_of_executed_units|new_units_added)" "$log" || true
  else
    cat "$log"
    echo "fuzz.sh: $name FAILED" >&2
    status=1
  fi
done
exit $status
