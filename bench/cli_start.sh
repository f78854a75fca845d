#!/usr/bin/env bash
# How little zep-cli costs beyond its work on a 16300-point waveform: make,
# edit and export take at most 1.5 ms more than `true` (medians of 100 runs,
# hyperfine, the commands taking turns), and they and send peak below 4 MiB
# resident (/usr/bin/time).
# Usage: bench/cli_start.sh [BUILD_DIR]   (default: build)
# Exit code 1 when a figure misses its target.
# The files are written to a tmpfs (/dev/shm) where there is one: every save
# is flushed to its disk, and a disk's flush alone takes longer than the
# whole budget, so on a disk the figures would be the disk's, not zep-cli's.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli=$build/cli/zep-cli
sim=$build/sim/fg81x-sim
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work=$(mktemp -d -p /dev/shm)
else
  work=$(mktemp -d)
fi
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

make_line="$cli make sine --points 16300 --periods 5 --vpp 4 -o made.wav"
edit_line="$cli edit wave.wav --mirror --amplitude 3 -o edited.wav"
export_line="$cli export wave.wav -o wave.csv"
$make_line
cp made.wav wave.wav

# The commands take turns, ten runs each in ten rounds, so that a machine
# whose speed drifts (as a shared one does) weighs on them alike; the
# figures are over all 100 runs of each. hyperfine warns of outliers on a
# busy machine; the figures below say it all.
names=(true make edit export)
lines=(true "$make_line" "$edit_line" "$export_line")
for round in $(seq 10); do
  arguments=()
  for i in "${!names[@]}"; do arguments+=(-n "${names[$i]}" "${lines[$i]}"); done
  hyperfine -N --style none --warmup 3 --runs 10 --export-json "round$round.json" "${arguments[@]}" >/dev/null 2>&1
done

# Median start-to-end time of each command over its runs in every round,
# and its mean CPU time (user + system), in milliseconds.
python3 - "$work" <<'PYTHON' > times.txt
import json, pathlib, statistics, sys
runs = {}
for path in sorted(pathlib.Path(sys.argv[1]).glob("round*.json")):
    for result in json.loads(path.read_text())["results"]:
        entry = runs.setdefault(result["command"], {"times": [], "cpu": []})
        entry["times"] += result["times"]
        entry["cpu"].append(result["user"] + result["system"])
for name, entry in runs.items():
    print(name, statistics.median(entry["times"]) * 1000, statistics.mean(entry["cpu"]) * 1000)
PYTHON

missed=0
field() { awk -v n="$1" -v f="$2" '$1 == n { print $f }' times.txt; }
base=$(field true 2)
echo "in $work ($(stat -f -c %T "$work")), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo "median start-to-end time, over true (target: at most 1.5 ms over); mean CPU time"
for name in "${names[@]}"; do
  median=$(field "$name" 2)
  cpu=$(awk -v c="$(field "$name" 3)" 'BEGIN { printf "%.3f", c }')
  over=$(awk -v m="$median" -v t="$base" 'BEGIN { printf "%+.3f", m - t }')
  verdict=
  if [ "$name" != true ]; then
    verdict=ok
    if awk -v o="$over" 'BEGIN { exit !(o > 1.5) }'; then verdict=MISSED; missed=1; fi
  fi
  printf '  %-7s %8.3f ms  %8s ms  cpu %s ms  %s\n' "$name" "$median" "$over" "$cpu" "$verdict"
done

"$sim" --pty --link "$work/tty" >/dev/null &
sim_pid=$!
for _ in $(seq 100); do [ -e "$work/tty" ] && break; sleep 0.05; done
send_line="$cli send wave.wav --serial $work/tty --baud 19200 -q"

echo "peak resident memory (target: below 4096 KiB)"
printf '  %-7s %6s KiB\n' true "$(/usr/bin/time -f %M true 2>&1)"
for name in make edit export send; do
  line_var=${name}_line
  peak=$(/usr/bin/time -f %M ${!line_var} 2>&1 >/dev/null | tail -n 1)
  verdict=ok
  if [ "$peak" -ge 4096 ]; then verdict=MISSED; missed=1; fi
  printf '  %-7s %6s KiB  %s\n' "$name" "$peak" "$verdict"
done
exit "$missed"
