#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing the program needs, where it is missing (Debian/apt-get).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6test6 qt6-qpa-plugins
          libgl-dev fonts-dejavu-core libbenchmark-dev desktop-file-utils dpkg-dev file
          lintian appstream man-db binutils gzip)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
