#!/usr/bin/env bash
# A long scope capture made into a waveform by zep-cli import: a million
# rows of time and volts resampled to 16300 points take under 0.5 s and
# peak below 100 MB resident (/usr/bin/time; medians of 5 runs).
# Usage: bench/csv_import.sh [BUILD_DIR]   (default: build)
# Exit code 1 when a figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli=$build/cli/zep-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 1 000 000 rows at 10 MS/s, a sine of 2 Vpp, as a scope writes them.
awk 'BEGIN { print "time,volts"; for (i = 0; i < 1000000; i++) printf "%.9g,%.4f\n", i * 1e-7, sin(i * 1e-4) }' \
  > capture.csv

for run in 1 2 3 4 5; do
  /usr/bin/time -f "%e %M" -o "time.$run" "$cli" import capture.csv --points 16300 -o capture.wav
done
median() { sort -n | sed -n 3p; }
seconds=$(for run in 1 2 3 4 5; do cut -d' ' -f1 "time.$run"; done | median)
kilobytes=$(for run in 1 2 3 4 5; do cut -d' ' -f2 "time.$run"; done | median)
echo "import of 1000000 rows: ${seconds} s, peak ${kilobytes} kB resident (median of 5)"
awk -v s="$seconds" -v k="$kilobytes" 'BEGIN { exit !(s < 0.5 && k < 100 * 1000) }' || {
  echo "csv_import.sh: a figure misses its target (0.5 s, 100 MB)" >&2
  exit 1
}
