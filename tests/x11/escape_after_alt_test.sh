#!/bin/bash
# The editor on a virtual X server, driven by real key and mouse events: Esc
# reaches the plot after commands chosen with Alt and their letter.
#   Alt+W S (a sine), then a drag selects and Esc takes the selection off;
#   Alt+E W (the draw mode), then Esc leaves it, so a drag selects and does
#   not change the saved waveform.
# Usage: escape_after_alt_test.sh ZEP_PROGRAM. Exit 77 (skipped) without
# Xvfb or xdotool.
set -u
zep=$(realpath "$1")
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool not installed"; exit 77; }
done

work=$(mktemp -d)
# The editor remembers its window, folders and recent files: in the test's
# own folder, not the user's settings.
export XDG_CONFIG_HOME="$work/config"
xvfb_pid=
zep_pid=
finish() {
  [ -n "$zep_pid" ] && kill "$zep_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAIL: $*"
  # What the screen showed, for a look afterwards.
  import -window root /tmp/zep-escape-failure.png 2>/dev/null
  exit 1
}

# Waits up to 20 s for a condition (a command).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "waited in vain for $what"
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

cd "$work" || exit 1
QT_QPA_PLATFORM=xcb "$zep" >"$work/zep.out" 2>&1 &
zep_pid=$!

title() { xdotool search --pid "$zep_pid" --name '^ZEP' getwindowname 2>/dev/null | head -1; }
title_is() { [ "$(title)" = "$1" ]; }
main_window() { xdotool search --pid "$zep_pid" --name '^ZEP' 2>/dev/null | head -1; }
# The visible windows of the editor: the main window and any box or menu.
windows() { xdotool search --onlyvisible --pid "$zep_pid" '' 2>/dev/null | sort; }
seen=$work/seen
new_window_open() { [ -n "$(comm -13 "$seen" <(windows))" ]; }
only_main_window() { [ "$(windows | wc -l)" -le "$(wc -l <"$work/base")" ]; }
# Keys for the box that opens next, once it is on the screen.
answer_box() {
  wait_for "a box" new_window_open
  windows >"$seen"
  xdotool type --delay 20 "$1"
  xdotool key Return
}

wait_for "the window" title_is "ZEP - new.wav"
window=$(main_window)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
windows >"$work/base"
cp "$work/base" "$seen"

# The plot fills the window's middle: pixels inside it, left of and right of
# the middle, on a row away from the trace's ends.
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$((X + WIDTH * 40 / 100))
right=$((X + WIDTH * 60 / 100))
middle=$((X + WIDTH / 2))
row=$((Y + HEIGHT * 30 / 100))
drag() {
  xdotool mousemove "$left" "$row" mousedown 1
  xdotool mousemove $(((left + right) / 2)) "$row"
  xdotool mousemove "$right" "$row" mouseup 1
  sleep 0.5
}
# The colour of the screen at (x, y), as ImageMagick's text names it.
pixel() { import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-F]\{6\}'; }

xdotool key alt+w s
answer_box 100
answer_box 2
answer_box 4
wait_for "the sine" title_is "ZEP - new.wav *"
wait_for "the boxes to close" only_main_window

# A box (Other / Notes), then Quit's question about the unsaved sine: each
# closed box hands the keys back to the window.
windows >"$seen"
xdotool key alt+o n
wait_for "the notes box" new_window_open
xdotool key Return
wait_for "the box to close" only_main_window
windows >"$seen"
xdotool key alt+f q
wait_for "the unsaved changes box (the keys did not come back after the notes box)" new_window_open
xdotool key c
wait_for "the box to close" only_main_window
kill -0 "$zep_pid" 2>/dev/null || fail "Cancel ended the program"

probe=$((Y + HEIGHT * 22 / 100))
blank=$(pixel "$middle" "$probe")
shaded() { [ "$(pixel "$middle" "$probe")" != "$blank" ]; }
unshaded() { [ "$(pixel "$middle" "$probe")" = "$blank" ]; }
drag
wait_for "the drag to select (shade the plot)" shaded
xdotool key Escape
wait_for "Esc after Alt+W S to take the selection off" unshaded

xdotool key ctrl+s
answer_box "$work/saved.wav"
wait_for "the save" title_is "ZEP - saved.wav"
wait_for "the boxes to close" only_main_window

xdotool key alt+e w
sleep 0.3
wait_for "the menu to close" only_main_window
sleep 0.3
xdotool key Escape
sleep 0.3
drag
title_is "ZEP - saved.wav" || fail "the drag after Esc drew: Esc after Alt+E W did not leave the draw mode ($(title))"

# Nothing unsaved: Ctrl+Q ends the program at once.
xdotool key ctrl+q
for _ in $(seq 100); do
  kill -0 "$zep_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$zep_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
wait "$zep_pid"
grep -q "End of ZEP Program" "$work/zep.out" || fail "no closing line: $(cat "$work/zep.out")"
zep_pid=
echo "PASS"
