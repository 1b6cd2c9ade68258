#!/usr/bin/env bash
# Builds and runs every test, headless: the desktop program's twice, in a normal build and in a
# build with the address and undefined-behaviour sanitizers; the Debian package's checks; then the
# page edition's in a headless Chromium. Fails on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRANVEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
scripts/check-package.sh  # the Debian package, made from the normal build in build/

echo "== page edition"
scripts/test-web.sh
