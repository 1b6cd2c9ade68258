#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page edition where needed and serves it on http://localhost:8080/ (PORT=... for
# another port) until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-web.sh
# Debian's emscripten runs JavaScript tools that need Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -G Ninja >/dev/null
cmake --build build-web -j 2 --target ranvel_page
port="${PORT:-8080}"
echo "The page is served on http://localhost:${port}/ (Ctrl+C ends it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
