#!/usr/bin/env bash
# The Process menu's arithmetic in-process (process_bench) against numpy and
# scipy on the same data: a 20000-row capture to 16300 points against
# scipy.signal.resample, a 4th-order Butterworth low-pass over 16300 points
# against scipy.signal.sosfilt (one shot) and against numpy's rfft, the
# response from scipy.signal.sosfreqz and irfft (periodic), and Gaussian
# noise added to 16300 points against numpy's default_rng().normal. Target:
# no slower than numpy/scipy in each. The sinc converter (libsamplerate's
# best) is shown beside them; it has no counterpart here and no target.
# Medians of repeated runs on each side.
# Usage: bench/process_vs_scipy.sh [BUILD_DIR]   (configured with
#        -DZEP_BUILD_BENCH=ON, as ./test does; default: build)
# Exit code 1 when a figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target process_bench > /dev/null
"$build/bench/process_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=json > "$work/zep.json"

/usr/bin/python3 - "$work" <<'PYTHON'
import json, statistics, sys, timeit
import numpy as np
import scipy
import scipy.signal as signal

work = sys.argv[1]

def tones(count):
    # The same signal process_bench makes.
    x = np.arange(count) / count
    return (np.sin(2 * np.pi * 7 * x) + 0.3 * np.sin(2 * np.pi * 450 * x)
            + 0.05 * np.sin(2 * np.pi * 3001 * x)).astype(np.float32)

def median_ms(function, number=20, repeat=10):
    return statistics.median(timeit.repeat(function, number=number, repeat=repeat)) / number * 1e3

capture, points = tones(20000), tones(16300)
sos = signal.butter(4, 1e6, fs=40e6, output="sos")
omega = 2 * np.pi * np.arange(16300 // 2 + 1) / 16300

def periodic():
    _, response = signal.sosfreqz(sos, worN=omega)
    return np.fft.irfft(np.fft.rfft(points) * response, 16300)

theirs = {
    "BM_ResamplePeriodic20000To16300": ("scipy.signal.resample", median_ms(lambda: signal.resample(capture, 16300))),
    "BM_FilterLowPass4OneShot16300": ("scipy.signal.sosfilt", median_ms(lambda: signal.sosfilt(sos, points))),
    "BM_FilterLowPass4Periodic16300": ("numpy rfft * sosfreqz, irfft", median_ms(periodic)),
    "BM_NoiseGauss16300": ("numpy default_rng().normal", median_ms(
        lambda: points + np.random.default_rng(1).normal(0.0, 0.05, 16300))),
}

zep = {}
for run in json.load(open(f"{work}/zep.json"))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        zep[run["run_name"]] = run["real_time"]  # milliseconds

missed = False
for name, (other, their_ms) in theirs.items():
    ours = zep[name]
    verdict = "ok" if ours <= their_ms else "MISSED"
    missed = missed or ours > their_ms
    print(f"{name}: zep {ours:.3f} ms, {other} {their_ms:.3f} ms: {their_ms / ours:.1f}x {verdict}")
print(f"BM_ResampleSinc20000To16300: zep {zep['BM_ResampleSinc20000To16300']:.3f} ms (libsamplerate's best sinc; no target)")
print(f"numpy {np.__version__}, scipy {scipy.__version__}")
sys.exit(1 if missed else 0)
PYTHON
