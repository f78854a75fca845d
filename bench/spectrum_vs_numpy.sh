#!/usr/bin/env bash
# The line spectrum of 16300 points and its readouts (fundamental, THD of
# harmonics 2 .. 10, SFDR, the median noise floor, DC), in-process
# (spectrum_bench) against numpy.fft.rfft with the same arithmetic in numpy,
# on the same sine. Targets: under 0.5 ms, and no slower than numpy.
# Medians of repeated runs on each side.
# Usage: bench/spectrum_vs_numpy.sh [BUILD_DIR]   (default: build)
# Exit code 1 when a figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target spectrum_bench > /dev/null
"$build/bench/spectrum_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=json > "$work/zep.json"

/usr/bin/python3 - "$work" <<'PYTHON'
import json, statistics, sys, timeit
import numpy as np

work = sys.argv[1]
n = 16300
x = 2 * np.pi * 7 * np.arange(n) / n
# The bench's sine, as 4-byte floats as the waveform holds them.
points = (2.4 * np.sin(x) + 0.1 * np.sin(3 * x)).astype(np.float32)
last = n // 2

def spectrum_and_readouts():
    lines = np.abs(np.fft.rfft(points.astype(np.float64))) / n
    lines[1:last] *= np.sqrt(2.0)
    if n % 2:
        lines[last] *= np.sqrt(2.0)
    k0 = int(np.argmax(lines[1:])) + 1
    harmonics = k0 * np.arange(2, 11)
    harmonics = harmonics[harmonics <= last]
    thd = np.sqrt(np.sum(lines[harmonics] ** 2)) / lines[k0]
    dbv = 20 * np.log10(np.maximum(lines, 1e-15))
    others = np.ones(last + 1, dtype=bool)
    others[[0, k0]] = False
    sfdr = dbv[k0] - dbv[others].max()
    others[harmonics] = False
    floor = np.median(dbv[others])
    return k0, dbv[k0], 20 * np.log10(thd), sfdr, floor, lines[0]

def median_ms(function, number=200, repeat=10):
    return statistics.median(timeit.repeat(function, number=number, repeat=repeat)) / number * 1e3

numpy_ms = median_ms(spectrum_and_readouts)
zep = {}
for run in json.load(open(f"{work}/zep.json"))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        zep[run["run_name"]] = run["real_time"]  # milliseconds
ours = zep["BM_SpectrumAndReadouts/0"]
missed = ours >= 0.5 or ours > numpy_ms
print(f"spectrum + readouts of {n} points: zep {ours:.3f} ms (target < 0.5 ms), "
      f"numpy rfft + the same arithmetic {numpy_ms:.3f} ms: {numpy_ms / ours:.1f}x "
      f"{'MISSED' if missed else 'ok'}")
print(f"  with a Hann window {zep['BM_SpectrumAndReadouts/1']:.3f} ms; "
      f"as played (codes, hold) {zep['BM_PlayedSpectrumAndReadouts']:.3f} ms; numpy {np.__version__}")
sys.exit(1 if missed else 0)
PYTHON
