#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page edition (WebAssembly, in build-web/) and runs its tests: the frame points in
# node, then the page in Chromium, Firefox ESR and WebKitGTK (RANVEL_WEB_ENGINES="chromium"
# picks fewer; the first browser test installs puppeteer-core into build-web/npm from the npm
# registry). Called by scripts/test.sh; works on its own too.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-web.sh
# Debian's emscripten runs JavaScript tools that need Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -G Ninja >/dev/null
cmake --build build-web -j 2
# The engines to test the page in, as CTest labels: chromium, firefox, webkit.
engines=${RANVEL_WEB_ENGINES:-chromium firefox webkit}
ctest --test-dir build-web --output-on-failure -R "^web_frame_points$|_($(echo "$engines" | tr ' ' '|'))$"
