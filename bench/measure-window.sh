#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the real window on a private Xvfb, with the put-image counter preloaded, in two
# conditions: the machine as it is ("idle"), and with one CPU-bound loop per core ("busy").
# Prints every run, then a table of medians and ranges.
#
#   bench/measure-window.sh [BUILD_DIR]        (default: build/ beside bench/)
#   RUNS=5 MODES="shown unshown paced sleep" CONDITIONS="idle busy" bench/measure-window.sh build
#
# Modes (see measure_window.cpp): shown is the window as the user has it; unshown draws every
# frame into the program's picture without putting it on the screen; paced only pauses and pumps.
# sleep is no program at all: sleeps paced like the frames, for what the machine alone allows.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
build=$(cd "$build" && pwd)
runs=${RUNS:-5}
modes=${MODES:-shown unshown paced sleep}
conditions=${CONDITIONS:-idle busy}

need() { # command package
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "installing $2 for $1" >&2
        apt-get install -y --no-install-recommends "$2" >/dev/null
    fi
}
need Xvfb xvfb
need xdpyinfo x11-utils

cmake --build "$build" --target measure_window putimage_counter -j2 >/dev/null
program=$build/bench/measure_window
shim=$build/bench/libputimage_counter.so
[ -x "$program" ] && [ -f "$shim" ] || { echo "measure_window or its counter library is missing in $build" >&2; exit 1; }

xpid=
busy=
work=$(mktemp -d)
stop_busy() {
    for p in $busy; do kill "$p" 2>/dev/null || :; done
    for p in $busy; do wait "$p" 2>/dev/null || :; done
    busy=
}
cleanup() {
    stop_busy
    if [ -n "$xpid" ]; then kill "$xpid" 2>/dev/null || :; wait "$xpid" 2>/dev/null || :; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display number no server holds.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -noreset >"$work/xvfb.log" 2>&1 &
xpid=$!
tries=0
until DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xpid" 2>/dev/null; then
        echo "Xvfb did not start on :$n" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
echo "Xvfb :$n (pid $xpid), 1280x1024x24; $(nproc) cores; $runs runs of each"

for condition in $conditions; do
    if [ "$condition" = busy ]; then
        for _ in $(seq "$(nproc)"); do
            sh -c 'while :; do :; done' &
            busy="$busy $!"
        done
        sleep 1
    fi
    echo "== $condition: load average $(cut -d' ' -f1-3 /proc/loadavg)${busy:+, busy loops:$busy}"
    for mode in $modes; do
        DISPLAY=":$n" QT_QPA_PLATFORM=xcb LD_PRELOAD="$shim" \
            "$program" --mode "$mode" --runs "$runs" --xserver-pid "$xpid" --label "$condition" \
            2>"$work/stderr" | tee -a "$work/out"
        grep -v XDG_RUNTIME_DIR "$work/stderr" >&2 || :
    done
    stop_busy
done

echo
echo "Elevation of a full left half, 870 frames; median (low..high) over $runs runs; shares of one core"
printf '%-5s %-8s %2s  %-21s %-14s %-19s %-19s %-21s %-6s %-12s %s\n' cond mode n "wall vs 870x4ms" \
    "frame p50/p99" "program cpu" "X server cpu" "KB sent a frame" "max KB" "wake main/all" preempt
grep '^ROW ' "$work/out" | cut -c5-
echo "frame p50/p99: ms from one frame's start to the next, medians over the runs; wake: voluntary"
echo "context switches a frame of the main thread / the process; preempt: involuntary, the process"
echo "goals: wall <= +3 %; program cpu <= 10 %; X server cpu <= 2.5 %; <= 64 KB a frame"
