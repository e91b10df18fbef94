#!/usr/bin/env bash
# Installs every Debian package Upend needs to build, test and play, when missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbullet-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev
  libboost1.81-dev libcpp-httplib-dev redis-server redis-sentinel libhiredis-dev
  libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core curl python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
