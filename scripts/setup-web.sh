#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing the page edition needs, where it is missing: Debian's
# emscripten (with its prebuilt system libraries), CMake, Ninja, python3 (to serve the page),
# Chromium and node with npm (for the tests in a headless browser), the fallback font.
set -euo pipefail

packages=(emscripten cmake ninja-build python3 chromium fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
# node and npm may come from elsewhere than Debian's packages; any will do.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
