#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing the program needs, where it is missing (Debian/apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-missing.sh g++ cmake ninja-build pkg-config qt6-base-dev libqt6test6 qt6-qpa-plugins \
  libgl-dev fonts-dejavu-core libbenchmark-dev desktop-file-utils dpkg-dev file \
  lintian appstream man-db binutils gzip
