#!/usr/bin/env bash
# Waveforms / Formula over 16300 points, in-process (formula_bench: parse and
# evaluate, with the threads the evaluation picks and with one), against
# numpy computing the same expressions over arrays of x, t and v made
# beforehand, the points' checks and their conversion to single precision
# included. Target: no slower than
# numpy. Medians of repeated runs on each side; the machine should be idle.
# Usage: bench/formula_vs_numpy.sh [BUILD_DIR]   (BUILD_DIR configured with
#        -DZEP_BUILD_BENCH=ON, as ./test does; default build)
# Exit code 1 when a figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target formula_bench > /dev/null
"$build/bench/formula_bench" --benchmark_filter='threads:[01]$' --benchmark_repetitions=15 \
  --benchmark_report_aggregates_only=true --benchmark_format=json > "$work/zep.json"

/usr/bin/python3 - "$work/zep.json" <<'PYTHON'
import json, statistics, sys, timeit
import numpy as np

N, RATE = 16300, 1e6  # as formula_bench: the largest waveform at 1 MHz, v = 0.5 V

def frac(u):
    return u - np.floor(u)

i = np.arange(N, dtype=np.float64)
x, t, v = i / N, i / RATE, np.full(N, 0.5)

def points(expression):
    with np.errstate(all="ignore"):
        values = expression(x, t, v)
        if not np.all(np.isfinite(values) & (np.abs(values) <= np.finfo(np.float32).max)):
            raise ValueError("a point is not a finite number")
    return values.astype(np.float32)

expressions = {
    "BM_FormulaSine": lambda x, t, v: np.sin(2 * np.pi * x),
    "BM_FormulaDampedSine": lambda x, t, v: np.sin(2 * np.pi * 3 * x) * np.exp(-4 * x),
    "BM_FormulaMixed": lambda x, t, v: 0.5 * np.sin(2 * np.pi * 7 * x) * np.exp(-3 * x)
        + 0.2 * np.where(frac(50 * x) < 0.5, 1.0, -1.0)
        + 0.1 * np.where(frac(t * 1000) < 0.3, 1.0, -1.0) + v / 4,
}

def median_ms(function, number=50, repeat=15):
    return statistics.median(timeit.repeat(function, number=number, repeat=repeat)) / number * 1e3

zep = {}
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        zep[run["run_name"]] = run["real_time"]  # milliseconds

missed = False
for name, expression in expressions.items():
    numpy_ms = median_ms(lambda: points(expression))
    ours, one = zep[f"{name}/threads:0"], zep[f"{name}/threads:1"]
    verdict = "ok" if ours <= numpy_ms else "MISSED"
    missed = missed or ours > numpy_ms
    print(f"{name.removeprefix('BM_Formula')}: zep {ours:.3f} ms (one thread {one:.3f} ms), numpy {numpy_ms:.3f} ms: "
          f"{numpy_ms / ours:.2f}x {verdict}")
print(f"numpy {np.__version__}")
sys.exit(1 if missed else 0)
PYTHON
