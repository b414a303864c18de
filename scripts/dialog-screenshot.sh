#!/usr/bin/env bash
# Shows the settings dialog of a built program on a private virtual X server and saves a
# picture of the dialog's window (the window alone, at its own size).
#   usage: scripts/dialog-screenshot.sh [program (build/qz58)] [picture (dialog.png)]
# A Linux program runs with the dialog module it loads from its own folder (qz58-dialog-*.so);
# a Windows program (*.exe) runs under Wine in a virtual desktop, in the Wine prefix of
# WINEPREFIX or else a fresh one. The program runs as a copy in a temporary folder, with two
# registered entries in its list file, so that no settings beside the real program are read
# or written. The dialog is then closed with Esc (Cancel). The last line of the output is
# "saved PICTURE WIDTHxHEIGHT", the window's size as the X server has it.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/qz58}")
picture=$(realpath -m "${2:-dialog.png}")
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
[ -f "$program" ] || { echo "no program at $program" >&2; exit 1; }
windows=0
case "$program" in *.exe) windows=1 ;; esac
if [ "$windows" = 1 ]; then
  command -v wine >/dev/null || { echo "wine is not installed" >&2; exit 1; }
else
  [ -x "$program" ] || { echo "$program is not executable" >&2; exit 1; }
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
own_prefix=0
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  if [ "$own_prefix" = 1 ]; then wineserver -k 2>/dev/null || true; fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

folder="$work/program"
mkdir -p "$folder"
if [ "$windows" = 1 ]; then
  cp "$program" "$folder/qz58.exe"
else
  cp "$program" "$folder/qz58"
  # The settings dialog is a module the program loads from its own folder.
  shopt -s nullglob
  modules=("$(dirname "$program")"/qz58-dialog-*.so)
  shopt -u nullglob
  [ "${#modules[@]}" -gt 0 ] || { echo "no dialog module beside $program" >&2; exit 1; }
  cp "${modules[@]}" "$folder/"
fi
printf '\xEF\xBB\xBFC=2 L=0 W=25\r\nC=10 L=11 W=\r\n' >"$folder/qz57.lst"

# Xvfb picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x700x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

title="qz58 - 多角形面積重心２"
if [ "$windows" = 1 ]; then
  if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    own_prefix=1
    timeout 180 wineboot --init >/dev/null 2>&1 || true
  fi
  (cd "$folder" && exec timeout 180 wine explorer /desktop=qz58shot,800x700 \
    "$folder/qz58.exe") >"$work/wine.log" 2>&1 &
else
  # The window's title is found by its UTF-8 name: a caller in the C locale runs the program
  # in C.UTF-8.
  [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
  # The window goes to the X server here, even for a caller (a test run) that asks Qt for
  # its offscreen platform.
  export QT_QPA_PLATFORM=xcb
  (cd "$folder" && exec ./qz58) &
fi
program_pid=$!
window=""
for _ in $(seq 600); do
  # The title is matched in UTF-8 whatever the caller's locale.
  window=$(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || { echo "the program ended without a window" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "the dialog did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1.5  # let the window paint
import -window "$window" "$picture"
eval "$(xdotool getwindowgeometry --shell "$window")"

xdotool key --window "$window" Escape 2>/dev/null || xdotool key Escape
for _ in $(seq 100); do
  if [ "$windows" = 1 ]; then
    LC_ALL=C.UTF-8 xdotool search --name "$title" >/dev/null 2>&1 || break
  else
    kill -0 "$program_pid" 2>/dev/null || break
  fi
  sleep 0.1
done
if [ "$windows" = 0 ] && kill -0 "$program_pid" 2>/dev/null; then
  echo "the dialog did not close on Esc" >&2
  exit 1
fi
wait "$program_pid" 2>/dev/null || true
program_pid=""
echo "saved $picture ${WIDTH}x${HEIGHT}"
