#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in a normal
# build with GCC (which also runs each benchmark once, briefly), then in a
# build with clang, AddressSanitizer and UndefinedBehaviorSanitizer, which so
# also proves that the code builds with a second compiler.
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$CORVANE_ROOT/scripts/common.sh"

corvane_install_packages
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The end-to-end MIDI tests run over JACK: each test starts a server of its
# own on the dummy driver (no sound hardware) under a name of its own, and
# stops it, so they run beside each other and leave the machine's own server
# alone.

# The tests are switched on whatever an earlier run.sh left in the build
# folder's cache, and a pass that finds no test fails.
corvane_build build g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON
corvane_ctest build "$jobs"

# Leak detection is off: Qt keeps allocations of its own until exit.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
corvane_build build-asan clang++ -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=OFF
corvane_ctest build-asan "$jobs"
