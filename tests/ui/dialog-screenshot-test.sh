#!/usr/bin/env bash
# Runs scripts/dialog-screenshot.sh on a built program (Linux or Windows) and checks the
# picture: a PNG as large as the dialog's window, at least as large as the form's client area,
# showing the dialog rather than one flat colour.
#   usage: tests/ui/dialog-screenshot-test.sh PROGRAM PICTURE [MIN_WIDTH MIN_HEIGHT]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$1"
picture="$2"
min_width="${3:-429}"
min_height="${4:-466}"
rm -f "$picture"
# Under AddressSanitizer the X keyboard library that Qt's X backend loads reads past a string
# it copies with strndup; the strict string check would stop the program there, inside the
# system's library, before the window is drawn. Our own code stays checked.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
output="$(bash "$root/scripts/dialog-screenshot.sh" "$program" "$picture")"
echo "$output"
window_size="$(echo "$output" | tail -n1 | awk '{print $3}')"
[ -s "$picture" ] || { echo "FAIL: no picture" >&2; exit 1; }
[ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  { echo "FAIL: not a PNG" >&2; exit 1; }
png_size="$(identify -format '%wx%h' "$picture")"
[ "$png_size" = "$window_size" ] ||
  { echo "FAIL: picture $png_size, window $window_size" >&2; exit 1; }
width="${png_size%x*}"
height="${png_size#*x}"
[ "$width" -ge "$min_width" ] && [ "$height" -ge "$min_height" ] ||
  { echo "FAIL: picture $png_size smaller than the client area ${min_width}x${min_height}" >&2; exit 1; }
colours="$(identify -format '%k' "$picture")"
[ "$colours" -ge 8 ] || { echo "FAIL: the picture has only $colours colours" >&2; exit 1; }
echo "ok: $png_size, $colours colours"
