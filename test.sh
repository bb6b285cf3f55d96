#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in a normal
# build, then in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$CORVANE_ROOT/scripts/common.sh"

corvane_install_packages
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

corvane_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$CORVANE_ROOT/build" && ctest --output-on-failure -j"$jobs")

# Leak detection is off: Qt keeps allocations of its own until exit.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
corvane_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_BENCH=OFF
(cd "$CORVANE_ROOT/build-asan" && ctest --output-on-failure -j"$jobs")
