#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config git \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  qt6-base-dev libgl-dev libx11-dev xvfb xauth x11-utils xdotool imagemagick \
  fonts-noto-cjk fonts-ipafont-gothic librsvg2-bin locales \
  clang libclang-rt-14-dev
