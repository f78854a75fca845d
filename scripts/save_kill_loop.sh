#!/usr/bin/env bash
# Kills zep-cli with SIGKILL at random moments while it saves a waveform over
# a file, again and again. The file must be whole every time: the old
# waveform or the new one, byte for byte. Temporary files a kill leaves are
# counted and removed: the save writes an unnamed file where the file system
# allows it, so only a kill between linking it in and renaming it leaves one.
# Usage: scripts/save_kill_loop.sh [ZEP-CLI, default build/cli/zep-cli] [ROUNDS, default 200]
set -euo pipefail
ZEP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=${1:-$ZEP_ROOT/build/cli/zep-cli}
rounds=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

save() { exec "$cli" make sine --points 16300 --periods 7 --vpp "$1" -q -o "$2"; }
(save 2 "$work/2.wav")
(save 3 "$work/3.wav")
cp "$work/2.wav" "$work/target.wav"

there=2 left=0 kept=0 replaced=0
for ((round = 1; round <= rounds; round++)); do
  other=$((5 - there))
  (save "$other" "$work/target.wav") &
  pid=$!
  sleep "0.00$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if cmp -s "$work/target.wav" "$work/$there.wav"; then
    kept=$((kept + 1))
  elif cmp -s "$work/target.wav" "$work/$other.wav"; then
    replaced=$((replaced + 1))
    there=$other
  else
    echo "save_kill_loop: round $round left the file neither the old waveform nor the new one" >&2
    exit 1
  fi
  for leftover in "$work"/.zep-*; do
    [ -e "$leftover" ] || continue
    left=$((left + 1))
    rm -f "$leftover"
  done
done
echo "save_kill_loop: $rounds saves killed; the file whole after each" \
  "(old kept $kept times, new in place $replaced times); temporary files left: $left"
