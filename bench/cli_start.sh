#!/usr/bin/env bash
# How little zep-cli costs beyond its work on a 16300-point waveform: make,
# edit and export take at most 1.5 ms more than `true` (medians of 100 runs,
# hyperfine), and they and send peak below 4 MiB resident (/usr/bin/time).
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

# hyperfine warns of outliers on a busy machine; the figures below say it all.
hyperfine -N --style none --warmup 10 --runs 100 --export-csv times.csv \
  -n true true -n make "$make_line" -n edit "$edit_line" -n export "$export_line" >/dev/null 2>&1

missed=0
# hyperfine's CSV: command,mean,stddev,median,user,system,... in seconds.
field() { awk -F, -v n="$1" -v f="$2" '$1 == n { print $f * 1000 }' times.csv; }
base=$(field true 4)
echo "in $work ($(stat -f -c %T "$work")), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo "median start-to-end time, over true (target: at most 1.5 ms over); mean CPU time"
for name in true make edit export; do
  median=$(field "$name" 4)
  cpu=$(awk -v u="$(field "$name" 5)" -v s="$(field "$name" 6)" 'BEGIN { printf "%.3f", u + s }')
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
