#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page edition and runs its tests in a headless Chromium (the first test installs
# puppeteer-core into build-web/npm from the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-web.sh
emcmake cmake -S web -B build-web -G Ninja >/dev/null
cmake --build build-web -j 2
ctest --test-dir build-web --output-on-failure
