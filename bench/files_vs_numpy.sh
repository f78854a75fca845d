#!/usr/bin/env bash
# File / Save and File / Open of 16300 points, in-process (files_bench),
# against numpy's savetxt and loadtxt of the same points in the same
# directory. Targets: the save at least 5 times as fast as savetxt, the load
# at least twice as fast as loadtxt. Medians of repeated runs on each side.
# The directory's file system counts: the save flushes its file to the disk
# (fsync) and numpy does not, so the figures are taken on a memory file
# system unless DIRECTORY names another place; run it on both to see the
# cost of the flush.
# Usage: bench/files_vs_numpy.sh [BUILD_DIR] [DIRECTORY]   (BUILD_DIR configured
#        with -DZEP_BUILD_BENCH=ON, as ./test does)
#        (defaults: build, /dev/shm when it exists, else the temporary directory)
# Exit code 1 when a figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
default=/dev/shm
[ -d "$default" ] && [ -w "$default" ] || default=${TMPDIR:-/tmp}
place=${2:-$default}
work=$(mktemp -d "$place/zep-numpy-XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target files_bench zep-cli > /dev/null
TMPDIR=$work "$build/bench/files_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=json > "$work/zep.json"
# The same waveform as files_bench saves: a 7-period sine of 16300 points at 5 Vpp.
"$build/cli/zep-cli" make sine --points 16300 --periods 7 --vpp 5 -q -o "$work/wave.wav"

/usr/bin/python3 - "$work" <<'PYTHON'
import json, statistics, sys, timeit
import numpy as np

work = sys.argv[1]
wave = f"{work}/wave.wav"
points = np.loadtxt(wave, skiprows=4, dtype=np.float32)
assert len(points) == 16300

def median_ms(function, number=20, repeat=10):
    return statistics.median(timeit.repeat(function, number=number, repeat=repeat)) / number * 1e3

savetxt = median_ms(lambda: np.savetxt(f"{work}/numpy.wav", points, fmt="%7.4f", newline="\r\n"))
loadtxt = median_ms(lambda: np.loadtxt(wave, skiprows=4, dtype=np.float32))

zep = {}
for run in json.load(open(f"{work}/zep.json"))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        zep[run["run_name"]] = run["real_time"]  # milliseconds
save = zep["BM_SaveWaveformFile"]
load = zep["BM_LoadWaveformFile"]

missed = False
for name, ours, theirs, target in (("save", save, savetxt, 5), ("load", load, loadtxt, 2)):
    ratio = theirs / ours
    verdict = "ok" if ratio >= target else "MISSED"
    missed = missed or ratio < target
    other = "savetxt" if name == "save" else "loadtxt"
    print(f"{name}: zep {ours:.3f} ms, numpy {other} {theirs:.3f} ms: {ratio:.1f}x (target {target}x) {verdict}")
print(f"directory: {work.rsplit('/', 1)[0]}, numpy {np.__version__}")
sys.exit(1 if missed else 0)
PYTHON
