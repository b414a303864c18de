#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need, and the
# Japanese locale the Windows tests run in.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config git ca-certificates \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  qt6-base-dev qt6-translations-l10n libgl-dev libx11-dev xvfb xauth x11-utils xdotool imagemagick \
  fonts-noto-cjk fonts-ipafont-gothic librsvg2-bin libxml2-utils libxml2-dev locales \
  clang libclang-rt-14-dev \
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 fonts-wine
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  $SUDO sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
