#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing the page edition needs, where it is missing: Debian's
# emscripten (with its prebuilt system libraries), CMake, Ninja, python3 (to serve the page),
# Chromium and node with npm (for the tests in a headless browser), the fallback font.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten cmake ninja-build python3 chromium fonts-dejavu-core)
# node and npm may come from elsewhere than Debian's packages; any will do.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
scripts/install-missing.sh "${packages[@]}"
