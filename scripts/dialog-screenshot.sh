#!/usr/bin/env bash
# Shows the settings dialog of a built program on a private virtual X server and saves a
# screenshot of the screen.
#   usage: scripts/dialog-screenshot.sh [program (build/qz58)] [picture (dialog.png)]
# The program runs as a copy in a temporary folder, with two registered entries in its list
# file, so that no settings beside the real program are read or written. The dialog is then
# closed with Esc (Cancel).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/qz58}")
picture=$(realpath -m "${2:-dialog.png}")
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/qz58"
printf '\xEF\xBB\xBFC=2 L=0 W=25\r\nC=10 L=11 W=\r\n' >"$work/qz57.lst"

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x600x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

(cd "$work" && exec ./qz58) &
program_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --class qz58 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || { echo "the program ended without a window" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "the dialog did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5  # let the window paint
import -window root "$picture"
echo "saved $picture"

xdotool key Escape
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "the dialog did not close on Esc" >&2
  exit 1
fi
wait "$program_pid" || true
program_pid=""
