#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test, headless: the desktop program's twice, in a normal build and in a
# build with the address and undefined-behaviour sanitizers; the Debian package's checks; then the
# page edition's in Chromium, Firefox ESR and WebKitGTK. Fails on any failure or sanitizer
# report. Prints how long each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

phase() { # phase <name> <command...>
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

echo "== normal build"
phase "normal build, configure and compile" \
  bash -c "cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && cmake --build build -j $jobs"
phase "normal build, tests" ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build"
phase "sanitizer build, configure and compile" \
  bash -c "cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRANVEL_SANITIZE=ON >/dev/null && cmake --build build-asan -j $jobs"
phase "sanitizer build, tests" ctest --test-dir build-asan --output-on-failure -j "$jobs"
phase "package check" scripts/check-package.sh  # the Debian package, made from the normal build in build/

echo "== page edition"
phase "page edition, build and tests" scripts/test-web.sh
