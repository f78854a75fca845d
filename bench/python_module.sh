#!/usr/bin/env bash
# The zep Python module: the time `import zep` takes in a new interpreter
# (target: under 30 ms), and, in one process, zep.sine(16300, 5, 4) against
# np.sin over the same points, w.save and zep.load of 16300 points against
# np.savetxt and np.loadtxt of the same values (target: no slower than
# numpy), and w.points without a copy. Medians of repeated runs; the machine
# should be idle.
# Usage: bench/python_module.sh [BUILD_DIR]   (default build)
# Exit code 1 when a figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cmake --build "$build" --target _zep > /dev/null
export PYTHONPATH=$build/python

/usr/bin/python3 - <<'PYTHON'
import os, statistics, subprocess, sys, tempfile, timeit

import numpy as np
import zep

def median_seconds(call, repeat=15, number=20):
    return statistics.median(timeit.repeat(call, repeat=repeat, number=number)) / number

imports = []
for _ in range(15):
    done = subprocess.run([sys.executable, "-c",
                           "import time; t = time.perf_counter(); import zep; print(time.perf_counter() - t)"],
                          capture_output=True, text=True, check=True)
    imports.append(float(done.stdout))
import_ms = statistics.median(imports) * 1e3

n = 16300
i = np.arange(n)
ours_sine = median_seconds(lambda: zep.sine(16300, 5, 4))
numpy_sine = median_seconds(lambda: (2.0 * np.sin(2 * np.pi * 5 * i / n)).astype(np.float32))

w = zep.sine(16300, 5, 4)
with tempfile.TemporaryDirectory() as directory:
    path = os.path.join(directory, "w.wav")
    text = os.path.join(directory, "w.txt")
    values = w.points.copy()
    ours_save = median_seconds(lambda: w.save(path), number=5)
    numpy_save = median_seconds(lambda: np.savetxt(text, values, fmt="%.4f"), number=5)
    ours_load = median_seconds(lambda: zep.load(path), number=5)
    numpy_load = median_seconds(lambda: np.loadtxt(text, dtype=np.float32), number=5)

view = w.points
no_copy = not view.flags.owndata and np.shares_memory(view, w.points)

rows = [
    ("import zep", import_ms, 30.0, "ms (target < 30 ms)"),
    ("zep.sine(16300, 5, 4)", ours_sine * 1e3, numpy_sine * 1e3, "ms, np.sin"),
    ("w.save, 16300 points", ours_save * 1e3, numpy_save * 1e3, "ms, np.savetxt"),
    ("zep.load, 16300 points", ours_load * 1e3, numpy_load * 1e3, "ms, np.loadtxt"),
]
missed = False
for name, ours, target, what in rows:
    ok = ours < target if name == "import zep" else ours <= target
    missed |= not ok
    print(f"{name:24s} {ours:9.3f}   vs {target:9.3f} {what}   {'ok' if ok else 'MISSED'}")
print(f"w.points without a copy: {'yes' if no_copy else 'NO'}")
sys.exit(1 if missed or not no_copy else 0)
PYTHON
