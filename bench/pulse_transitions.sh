#!/usr/bin/env bash
# The longest pulse train zep-cli makes: 16299 transitions on 16300 points
# peak below 50 MB resident (/usr/bin/time), as the memory grows with the
# count of transitions, not with its square.
# Usage: bench/pulse_transitions.sh [BUILD_DIR]   (default: build)
# Exit code 1 when the figure misses its target.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
cli=$build/cli/zep-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for transitions in 8000 16299; do
  /usr/bin/time -f "%e %M" -o "$work/time" "$cli" make pulse --points 16300 --vpp 2 \
    --transitions "$(seq -s, 1 "$transitions")" -o "$work/train.wav"
  read -r seconds kilobytes < "$work/time"
  echo "make pulse with $transitions transitions: ${seconds} s, peak ${kilobytes} kB resident"
done
awk -v k="$kilobytes" 'BEGIN { exit !(k < 50 * 1000) }' || {
  echo "pulse_transitions.sh: the peak misses its target (50 MB)" >&2
  exit 1
}
