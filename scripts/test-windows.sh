#!/usr/bin/env bash
# Builds the Windows program (MinGW-w64, one static qz58.exe) and tests it under Wine in a
# Japanese locale (ANSI code page 932):
#   1. the Windows-side unit tests, the portable platform tests and the dialog tests;
#   2. modes 1 and 2 on a set of exchange files in both encodings (UTF-8 with signature and
#      code page 932): the answer and the settings file must be byte-identical to the Linux
#      program's, and every file lands beside the program, none in the working folder;
#   3. the settings dialog under Xvfb: a screenshot, keys and Enter write the settings and the
#      confirmation; Esc leaves every file as it was; the screenshot script on qz58.exe;
#   4. Esc held down interrupts a long mode-2 run.
#
# Environment:
#   QZ58_BUILD_WIN       Windows build folder (default build-win)
#   QZ58_NATIVE_PROGRAM  the Linux qz58 to compare with (default: built in build-winnative)
#   QZ58_KEEP_WORK=1     keep the temporary Wine prefix and case folders
# Needs: g++-mingw-w64-x86-64-posix, wine, googletest (sources), xvfb, xdotool, imagemagick,
# the ja_JP.UTF-8 locale.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_WIN="${QZ58_BUILD_WIN:-$ROOT/build-win}"
BUILD_NATIVE="$ROOT/build-winnative"
ARTIFACTS="$BUILD_WIN/windows-test"
JOBS="${QZ58_JOBS:-2}"
FIXTURES="$ROOT/tests/windows/fixtures"
START_TIME=$SECONDS

failures=0
step() { printf '\n== %s (%ds)\n' "$*" $((SECONDS - START_TIME)); }
pass() { printf '  ok    %s\n' "$*"; }
fail() {
  printf '  FAIL  %s\n' "$*"
  failures=$((failures + 1))
}

# --- Build ----------------------------------------------------------------------------------

step "Windows build"
cmake -S "$ROOT" -B "$BUILD_WIN" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" \
  -DQZ58_BUILD_TESTS=OFF -DQZ58_BUILD_BENCH=OFF -DQZ58_WINDOWS_TESTS=ON -DQZ58_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$BUILD_WIN" -j"$JOBS" --target qz58 windows_platform_tests \
  windows_layer_platform_tests windows_ui_tests
EXE="$BUILD_WIN/qz58.exe"
TESTS="$BUILD_WIN/tests-windows"
printf '  qz58.exe: %s bytes; DLLs: %s\n' "$(stat -c %s "$EXE")" \
  "$(x86_64-w64-mingw32-objdump -p "$EXE" | awk '/DLL Name/ {print $3}' | tr '\n' ' ')"
# Only Windows' own DLLs: the C++ runtime and winpthread are linked in.
if x86_64-w64-mingw32-objdump -p "$EXE" | grep -qiE 'DLL Name: (lib|.*gcc|.*stdc|.*pthread)'; then
  fail "qz58.exe needs a MinGW runtime DLL"
else
  pass "qz58.exe needs no DLL beyond Windows' own"
fi

if [ -n "${QZ58_NATIVE_PROGRAM:-}" ]; then
  NATIVE="$QZ58_NATIVE_PROGRAM"
else
  step "Linux build for the comparisons"
  cmake -S "$ROOT" -B "$BUILD_NATIVE" -DQZ58_BUILD_TESTS=OFF -DQZ58_BUILD_BENCH=OFF \
    -DQZ58_WITH_QT=OFF >/dev/null
  cmake --build "$BUILD_NATIVE" -j"$JOBS" --target qz58
  NATIVE="$BUILD_NATIVE/qz58"
fi

# --- Wine in a Japanese locale, Xvfb ------------------------------------------------------------

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "the ja_JP.UTF-8 locale is missing (scripts/setup.sh generates it)" >&2
  exit 1
fi

WORK="$(mktemp -d /tmp/qz58-windows-test.XXXXXX)"
XVFB_PID=""
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [ "${QZ58_KEEP_WORK:-0}" != 1 ]; then rm -rf "$WORK"; fi
}
trap cleanup EXIT
mkdir -p "$ARTIFACTS"
rm -f "$ARTIFACTS"/*

step "Wine prefix"
mkdir -p "$WINEPREFIX"
# The server stays up between the many short runs below.
wineserver -p 30
timeout 180 wineboot --init >/dev/null 2>&1 || true

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY_NUMBER="$(cat "$WORK/display")"
if [ -z "$DISPLAY_NUMBER" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi

# Runs a program under Wine without a display (the computing modes need none); the first
# argument is the locale to run it in.
wine_nodisplay() {
  local locale="$1"
  shift
  env -u DISPLAY LC_ALL="$locale" LANG="$locale" timeout 120 wine "$@"
}

# --- 1. Unit tests --------------------------------------------------------------------------------

# Runs a test program (the command after the name) in the test folder; its output goes to a
# log among the artifacts.
run_gtest() {
  local name="$1"
  shift
  if (cd "$TESTS" && "$@") >"$ARTIFACTS/$name.log" 2>&1; then
    pass "$name ($(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$ARTIFACTS/$name.log"))"
  else
    fail "$name (see $ARTIFACTS/$name.log)"
    grep -E '^\[  FAILED  \]|Failure' "$ARTIFACTS/$name.log" | head -20 | sed 's/^/        /'
  fi
}

step "Windows-side unit tests"
QZ58_EXPECT_USER_LOCALE=ja-JP run_gtest windows_platform_tests \
  wine_nodisplay ja_JP.UTF-8 ./windows_platform_tests.exe "引数 １" 2
# The same separators test in a German user locale: decimal comma, thousands point.
QZ58_EXPECT_USER_LOCALE=de-DE run_gtest windows_platform_tests_de \
  wine_nodisplay de_DE.UTF-8 ./windows_platform_tests.exe --gtest_filter='NumberSeparators*'
run_gtest windows_layer_platform_tests wine_nodisplay ja_JP.UTF-8 \
  ./windows_layer_platform_tests.exe
# Wine's first window waits for its desktop process, which a busy machine may start too late
# for it: open one short dialog until that works, then run the dialog tests once.
ready=0
for attempt in 1 2 3; do
  if (cd "$TESTS" && env DISPLAY=":$DISPLAY_NUMBER" timeout 120 wine ./windows_ui_tests.exe \
    --gtest_filter='*EscPressesCancel') >"$ARTIFACTS/window-system-warm-up.log" 2>&1; then
    ready=1
    break
  fi
  sleep 5
done
[ "$ready" = 1 ] || fail "Wine could not open a window (see $ARTIFACTS/window-system-warm-up.log)"
run_gtest windows_ui_tests env DISPLAY=":$DISPLAY_NUMBER" timeout 300 wine ./windows_ui_tests.exe

# --- 2. Modes 1 and 2 against the Linux program ----------------------------------------------------

# Writes the exchange file `src` to `dst` in encoding `enc` (utf8: with signature; cp932).
convert_exchange() {
  local src="$1" enc="$2" dst="$3"
  if [ "$(head -c 3 "$src" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then
    if [ "$enc" = utf8 ]; then cp "$src" "$dst"; else tail -c +4 "$src" | iconv -f UTF-8 -t CP932 >"$dst"; fi
  else
    if [ "$enc" = cp932 ]; then cp "$src" "$dst"; else { printf '\xef\xbb\xbf'; iconv -f CP932 -t UTF-8 "$src"; } >"$dst"; fi
  fi
}

ELSEWHERE="$WORK/working folder"
mkdir -p "$ELSEWHERE"
CASES="$WORK/cases"

# Runs one case in both programs: a folder each, holding the program, the exchange file
# (when given) and the settings file (when given); started from another working folder.
compare_case() {
  local name="$1" exchange="$2" settings="$3"
  shift 3
  local linux="$CASES/$name/linux" windows="$CASES/$name/ウィンドウズ 版"
  mkdir -p "$linux" "$windows"
  cp "$NATIVE" "$linux/qz58"
  cp "$EXE" "$windows/qz58.exe"
  if [ -n "$exchange" ]; then
    cp "$exchange" "$linux/JWC_TEMP.TXT"
    cp "$exchange" "$windows/JWC_TEMP.TXT"
  fi
  if [ -n "$settings" ]; then
    cp "$settings" "$linux/qz58.dat"
    cp "$settings" "$windows/qz58.dat"
  fi
  (cd "$ELSEWHERE" && env -u DISPLAY timeout 120 "$linux/qz58" "$@") || true
  (cd "$ELSEWHERE" && wine_nodisplay ja_JP.UTF-8 "$windows/qz58.exe" "$@") || true
  local problems=""
  for file in JWC_TEMP.TXT qz58.dat; do
    if [ ! -f "$windows/$file" ]; then
      problems+=" no $file beside qz58.exe;"
    elif ! cmp -s "$linux/$file" "$windows/$file"; then
      problems+=" $file differs in $(diff <(tr -d '\r' <"$linux/$file") <(tr -d '\r' <"$windows/$file") | grep -c '^<' || true) lines;"
      cp "$linux/$file" "$ARTIFACTS/$name.linux.$file"
      cp "$windows/$file" "$ARTIFACTS/$name.windows.$file"
    fi
  done
  if [ -e "$windows/qz57.lst" ]; then problems+=" the list file was written;"; fi
  if [ -n "$(ls -A "$ELSEWHERE")" ]; then
    problems+=" files in the working folder: $(ls -A "$ELSEWHERE" | tr '\n' ' ');"
    rm -rf "${ELSEWHERE:?}"/*
  fi
  if [ -z "$problems" ]; then
    pass "$name ($(wc -l <"$windows/JWC_TEMP.TXT") lines)"
  else
    fail "$name:$problems"
  fi
}

step "Modes 1 and 2: Windows answers against Linux answers"
mkdir -p "$WORK/exchange"
for src in "$ROOT"/examples/*.txt "$FIXTURES"/*.txt; do
  base="$(basename "$src" .txt)"
  encodings="utf8 cp932"
  case "$base" in *.utf8-only) encodings="utf8" ;; esac
  for enc in $encodings; do
    converted="$WORK/exchange/$base.$enc.txt"
    convert_exchange "$src" "$enc" "$converted"
    for mode in 1 2; do compare_case "$base.$enc.mode$mode" "$converted" "" "$mode"; done
  done
done

# The settings files: as written, and the same values in UTF-16 with a signature.
probe="$WORK/exchange/room_with_inward_arc_and_circle.cp932.txt"
for dat in "$FIXTURES"/settings/*.dat "$ROOT"/examples/*.dat; do
  [ -f "$dat" ] || continue
  base="$(basename "$dat" .dat)"
  compare_case "settings.$base.mode2" "$probe" "$dat" 2
  utf16="$WORK/exchange/$base.utf16.dat"
  { printf '\xff\xfe'; sed '1s/^\xef\xbb\xbf//' "$dat" | iconv -f UTF-8 -t UTF-16LE; } >"$utf16"
  compare_case "settings.$base.utf16.mode1" "$probe" "$utf16" 1
done

# No exchange file at all: the answer is the mode's comment in code page 932.
compare_case "no_exchange_file.mode1" "" "" 1
compare_case "no_exchange_file.mode2" "" "" 2
# The mode argument as the host may spell it.
compare_case "argument_blank_then_1" "$probe" "" " 1"
compare_case "argument_hex_2" "$probe" "" '$2'
compare_case "argument_01" "$probe" "" "01"
compare_case "arguments_after_the_mode_ignored" "$probe" "" 2 "日本語 引数" x

# The area label follows the user's regional separators, command lines keep the point.
step "Mode 1 in a German user locale"
square="$WORK/exchange/font_outside_cp932.utf8-only.utf8.txt"
mkdir -p "$CASES/german/ja" "$CASES/german/de"
for locale in ja de; do
  cp "$EXE" "$CASES/german/$locale/qz58.exe"
  cp "$square" "$CASES/german/$locale/JWC_TEMP.TXT"
done
(cd "$ELSEWHERE" && wine_nodisplay ja_JP.UTF-8 "$CASES/german/ja/qz58.exe" 1) || true
(cd "$ELSEWHERE" && wine_nodisplay de_DE.UTF-8 "$CASES/german/de/qz58.exe" 1) || true
# A 1000 x 1000 square: 1,000,000.0000 in Japan, 1.000.000,0000 in Germany, nothing else differs.
if grep -q '1,000,000\.0000' "$CASES/german/ja/JWC_TEMP.TXT" &&
  sed 's/1,000,000\.0000/1.000.000,0000/' "$CASES/german/ja/JWC_TEMP.TXT" |
  cmp -s - "$CASES/german/de/JWC_TEMP.TXT"; then
  pass "area label 1.000.000,0000, every other byte as in Japan"
else
  fail "German area label (see $ARTIFACTS/german.*)"
  cp "$CASES/german/ja/JWC_TEMP.TXT" "$ARTIFACTS/german.ja.JWC_TEMP.TXT"
  cp "$CASES/german/de/JWC_TEMP.TXT" "$ARTIFACTS/german.de.JWC_TEMP.TXT"
fi

# --- 3. The settings dialog under Xvfb ----------------------------------------------------------------

export DISPLAY=":$DISPLAY_NUMBER"

# Starts qz58.exe (arguments after the folder) in a Wine virtual desktop, so that the window
# has its frame drawn and the keyboard reaches Wine through the desktop's X window. Sets
# DESKTOP_WINDOW and RUN_PID.
start_in_desktop() {
  local folder="$1" desktop="$2"
  shift 2
  (cd "$ELSEWHERE" && exec timeout 180 wine explorer /desktop="$desktop,640x600" \
    "$folder/qz58.exe" "$@") >"$WORK/$desktop.log" 2>&1 &
  RUN_PID=$!
  DESKTOP_WINDOW=""
  for _ in $(seq 300); do
    DESKTOP_WINDOW="$(xdotool search --name "$desktop" 2>/dev/null | head -1 || true)"
    [ -n "$DESKTOP_WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$DESKTOP_WINDOW" ]
}

# The colour of one screen pixel, as srgb(r,g,b) in 8 bits per channel.
pixel_at() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o 'srgb([0-9,]*)' | head -1
}

# Waits until the dialog is up and painted, and gives its X window (a child of the Wine
# desktop's) the keyboard focus: keys typed into the desktop's own window reach no control.
# The window's outer corner is at the settings file's left and top (50, 50 without one);
# right of the Cancel button its bottom panel (below the row of later settings) shows
# clMoneyGreen once it is painted.
wait_for_dialog() {
  local left="${1:-50}" top="${2:-50}" dialog_window=""
  for _ in $(seq 300); do
    dialog_window="$(xdotool search --name "qz58 - 多角形面積重心２" 2>/dev/null | head -1 || true)"
    if [ -n "$dialog_window" ] &&
      [ "$(pixel_at $((left + 390)) $((top + 470)))" = "srgb(192,220,192)" ]; then
      sleep 1 # let the rest paint
      xdotool windowfocus --sync "$dialog_window"
      sleep 0.3
      return 0
    fi
    sleep 0.1
  done
  return 1
}

wait_for_end() {
  local waited=0
  while kill -0 "$RUN_PID" 2>/dev/null; do
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -gt 300 ]; then
      kill "$RUN_PID" 2>/dev/null || true
      return 1
    fi
  done
  wait "$RUN_PID" 2>/dev/null || true
}

bom() { printf '\xef\xbb\xbf'; }

# Opens the settings dialog of the program in `folder` (its window at `left`, `top`), runs
# the function `keys` on it and waits for the program to end. False, with the failure
# counted, when the dialog never shows or never closes.
with_dialog() {
  local folder="$1" desktop="$2" left="$3" top="$4" keys="$5"
  if ! start_in_desktop "$folder" "$desktop" || ! wait_for_dialog "$left" "$top"; then
    fail "$desktop: the settings dialog did not appear"
    import -window root "$ARTIFACTS/$desktop-missing.png" || true
    kill "$RUN_PID" 2>/dev/null || true
    return 1
  fi
  "$keys"
  if ! wait_for_end; then
    fail "$desktop: the dialog did not close"
    return 1
  fi
}

step "Settings dialog: keys and Enter"
dialog="$CASES/dialog-enter/設定 ダイアログ"
mkdir -p "$dialog"
cp "$EXE" "$dialog/qz58.exe"
cp "$WORK/exchange/japanese_header_l_shape.utf8.txt" "$dialog/JWC_TEMP.TXT"
edit_and_confirm() {
  import -window root "$ARTIFACTS/dialog.png"
  # From ComboBox1: six Tabs to CheckBox1, Space ticks it; four more (CheckBox2, CheckBox3,
  # the colour swatch) to Edit1 (its text is selected on entry, so typing replaces it), one
  # more to Edit2; Enter presses OK.
  xdotool key --delay 80 Tab Tab Tab Tab Tab Tab space Tab Tab Tab Tab
  xdotool type --delay 80 2
  xdotool key --delay 80 Tab
  xdotool type --delay 80 5000
  import -window root "$ARTIFACTS/dialog-edited.png"
  xdotool key Return
}
if with_dialog "$dialog" qz58dialog 50 50 edit_and_confirm; then
  expected_answer="$(bom; printf 'h#設定を行いました。\r\n')"
  # The settings as edited: chk1 ticked, sep1 2 -> 3, sep2 5000 -> 3600; the window at 50, 50.
  expected_dat="$(bom; printf '50\r\n50\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-1\r\n1\r\n0\r\n0\r\n12632256\r\n3\r\n3600\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n400\r\n2000\r\n0\r\n')"
  if [ "$(cat "$dialog/JWC_TEMP.TXT")" = "$expected_answer" ]; then
    pass "Enter: the answer is the confirmation comment, UTF-8 like the host's file"
  else
    fail "Enter: answer $(od -c "$dialog/JWC_TEMP.TXT" | head -3)"
  fi
  if [ "$(cat "$dialog/qz58.dat" 2>/dev/null)" = "$expected_dat" ]; then
    pass "Enter: qz58.dat beside qz58.exe holds the edited settings"
  else
    fail "Enter: qz58.dat $(od -c "$dialog/qz58.dat" 2>/dev/null | head -4)"
  fi
  if [ -f "$dialog/qz57.lst" ]; then pass "Enter: the list file beside qz58.exe"; else fail "Enter: no qz57.lst"; fi
  if [ -z "$(ls -A "$ELSEWHERE")" ]; then pass "Enter: nothing in the working folder"; else fail "Enter: files in the working folder"; fi
fi

step "Settings dialog: Enter without an exchange file"
plain="$CASES/dialog-plain/qz58"
mkdir -p "$plain"
cp "$EXE" "$plain/qz58.exe"
confirm() { xdotool key Return; }
if with_dialog "$plain" qz58plain 50 50 confirm; then
  # Without the host's file the answer is in code page 932.
  if [ "$(cat "$plain/JWC_TEMP.TXT" 2>/dev/null)" = "$(printf 'h#設定を行いました。\r\n' | iconv -f UTF-8 -t CP932)" ]; then
    pass "Enter: the confirmation in code page 932"
  else
    fail "Enter without exchange file: $(od -c "$plain/JWC_TEMP.TXT" 2>/dev/null | head -3)"
  fi
fi

step "Settings dialog: Esc"
cancel="$CASES/dialog-esc/qz58"
mkdir -p "$cancel"
cp "$EXE" "$cancel/qz58.exe"
cp "$WORK/exchange/japanese_header_l_shape.cp932.txt" "$cancel/JWC_TEMP.TXT"
cp "$FIXTURES/settings/fill_m2_no_division_lines.dat" "$cancel/qz58.dat"
printf 'C=2 L=0 W=25\r\nC=10 L=11 W=\r\n' >"$cancel/qz57.lst"
before="$(cd "$cancel" && ls -A | sort && sha256sum -- *)"
leave() { xdotool key Escape; }
# The settings file puts the window at 120, 80.
if with_dialog "$cancel" qz58cancel 120 80 leave; then
  after="$(cd "$cancel" && ls -A | sort && sha256sum -- *)"
  if [ "$before" = "$after" ]; then pass "Esc: every file as it was, no new file"; else fail "Esc changed files"; fi
fi

step "Settings dialog: the screenshot script"
# The script runs the program as a user would (its own virtual desktop in this prefix) and
# saves the window alone; the picture must be a PNG of the window's size.
if bash "$ROOT/tests/ui/dialog-screenshot-test.sh" "$EXE" "$ARTIFACTS/dialog-window.png" \
  >"$ARTIFACTS/dialog-screenshot.log" 2>&1; then
  pass "screenshot: $(tail -n1 "$ARTIFACTS/dialog-screenshot.log")"
else
  fail "screenshot (see $ARTIFACTS/dialog-screenshot.log)"
  tail -n3 "$ARTIFACTS/dialog-screenshot.log" | sed 's/^/        /'
fi

# --- 4. Esc interrupts a long mode-2 run --------------------------------------------------------------

# CPU time the running qz58.exe has used so far, in clock ticks (0 while it has not started).
program_ticks() {
  local pid
  pid="$(pgrep -x qz58.exe | head -1 || true)"
  if [ -z "$pid" ]; then
    echo 0
    return
  fi
  awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0
}

step "Esc held down during a long mode-2 run"
long="$CASES/esc-mode2/qz58"
mkdir -p "$long"
cp "$EXE" "$long/qz58.exe"
CIRCLES=240
{
  printf 'hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n'
  for i in $(seq 1 "$CIRCLES"); do printf 'ci %d 0 1000\r\n' $((i * 3000)); done
} >"$long/JWC_TEMP.TXT"
# 3599 chords per full circle: every circle is a long division, the whole run several seconds
# of work, so that a fast machine is still far from done when the key reaches the program.
printf '50\r\n50\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n0\r\n12632256\r\n3599\r\n12\r\n0\r\n' >"$long/qz58.dat"
if start_in_desktop "$long" qz58esc 2; then
  # The key goes down once the run has done a second of work: well under way, far from done.
  ticks_per_second="$(getconf CLK_TCK)"
  for _ in $(seq 600); do
    [ "$(program_ticks)" -ge "$ticks_per_second" ] && break
    kill -0 "$RUN_PID" 2>/dev/null || break
    sleep 0.1
  done
  ended=0
  if xdotool windowfocus --sync "$DESKTOP_WINDOW" 2>/dev/null; then
    pressed_ms="$(date +%s%3N)"
    xdotool keydown Escape
    # The program's own end, not the Wine desktop's, which lingers for seconds after it.
    for _ in $(seq 3000); do
      pgrep -x qz58.exe >/dev/null || break
      sleep 0.02
    done
    stopped_ms="$(date +%s%3N)"
    wait_for_end && ended=1
    xdotool keyup Escape
  else
    fail "Esc: the Wine desktop went away before the key could go down"
    wait_for_end || true
  fi
  if [ "$ended" = 1 ]; then
    last="$(tail -n 1 "$long/JWC_TEMP.TXT" | iconv -f CP932 -t UTF-8)"
    finished="$(grep -c 'mm^u2' "$long/JWC_TEMP.TXT" || true)"
    if [ "$last" = "$(printf 'h#[ESC]キーを押しましたので中断します。\r')" ] && [ "$finished" -lt "$CIRCLES" ]; then
      pass "Esc: stopped after $finished of $CIRCLES circles, $((stopped_ms - pressed_ms)) ms after the key went down"
    else
      fail "Esc: last line '$last', $finished of $CIRCLES circles finished"
    fi
  else
    fail "the run did not end with Esc held down"
  fi
else
  fail "the Wine desktop did not appear"
fi

# --- Summary --------------------------------------------------------------------------------------------

step "Done"
printf '  artifacts: %s\n' "$ARTIFACTS"
if [ "$failures" -gt 0 ]; then
  printf '  %d Windows check(s) failed\n' "$failures"
  exit 1
fi
printf '  every Windows check passed\n'
