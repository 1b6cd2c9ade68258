#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing the page edition needs, where it is missing: Debian's
# emscripten (with its prebuilt system libraries), CMake, Ninja, python3 (to serve the page),
# the fallback font, node with npm, and the three browser engines the tests drive the page in:
# Chromium, Firefox ESR, and WebKitGTK (its WebDriver, with Xvfb to show it in, since it has no
# headless mode).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten cmake ninja-build python3 fonts-dejavu-core
          chromium firefox-esr webkit2gtk-driver xvfb)
# node and npm may come from elsewhere than Debian's packages; any will do.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
scripts/install-missing.sh "${packages[@]}"
