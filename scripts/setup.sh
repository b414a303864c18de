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
  fonts-noto-cjk fonts-ipafont-gothic librsvg2-bin libxml2-utils libxml2-dev locales libmpfr-dev \
  python3-ezdxf \
  clang libclang-rt-14-dev \
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine wine64 fonts-wine
# The Japanese locale, and a German one whose decimal comma the exchange tests run under.
for name in ja_JP de_DE; do
  if ! locale -a 2>/dev/null | grep -qi "^${name}\.utf8$"; then
    $SUDO sed -i "s/^# *${name}.UTF-8 UTF-8/${name}.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^${name}.UTF-8 UTF-8" /etc/locale.gen ||
      echo "${name}.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  fi
done
