#!/bin/bash
# The include views keep the rooms apart: a file of a room that includes a
# room the layer graph allows compiles against the room's view, one that
# includes a room beside or above it, or the Qt adapters from platform/, does
# not.
# Usage: include_views_test.sh COMPILER VIEWS_FOLDER (build/views)
set -u
compiler=$1
views=$(realpath "$2")
status=0
# The snippet comes from standard input, whose includes are looked up first
# in the working directory: one outside the source tree.
cd "$(mktemp -d)" || exit 1
trap 'rmdir "$PWD"' EXIT
# room, the header it includes, whether that compiles.
while read -r room header allowed; do
  if echo "#include \"$header\"" | "$compiler" -std=c++20 -fsyntax-only -x c++ -I "$views/$room" - 2>/dev/null; then
    compiled=yes
  else
    compiled=no
  fi
  if [ "$compiled" != "$allowed" ]; then
    echo "FAIL: $room including $header: compiled $compiled, expected $allowed"
    status=1
  fi
done <<'CASES'
synth     model/progress_meter.h       yes
synth     display/plot_scale.h         no
synth     files/file_state.h           no
synth     app/session.h                no
display   synth/synth_state.h          no
files     link/link_settings.h         no
model     core/text_format.h           yes
model     display/plot_scale.h         no
model     app/session.h                no
link      files/file_state.h           no
link      app/session.h                no
core      model/waveform.h             no
platform  core/text_format.h           no
platform  platform/qt/qt_text.h        no
platform  platform/menu.h              yes
app       display/plot_scale.h         yes
app       platform/qt/qt_text.h        no
CASES
exit $status
