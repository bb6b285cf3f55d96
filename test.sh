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

# The end-to-end MIDI tests run over JACK: a server on the dummy driver (no
# sound hardware) runs while the tests do, and is stopped by its process id
# however the script ends. Without one those tests skip themselves. The
# server runs synchronously (-S): on a loaded machine it waits for every
# client to finish its cycle instead of dropping the MIDI of a late one.
jackd_pid=""
stop_jack() {
  if [ -n "$jackd_pid" ]; then
    kill "$jackd_pid" 2>/dev/null || true
    wait "$jackd_pid" 2>/dev/null || true
    jackd_pid=""
  fi
}
trap stop_jack EXIT
if command -v jackd >/dev/null && command -v jack_wait >/dev/null; then
  if [ "$(jack_wait -c 2>/dev/null)" = "running" ]; then
    echo "Using the JACK server already running"
  else
    jackd -S --no-realtime -t 10000 -d dummy >"${TMPDIR:-/tmp}/corvane-jackd.log" 2>&1 &
    jackd_pid=$!
    if ! timeout 20 jack_wait -w -t 15 >/dev/null 2>&1; then
      echo "The JACK server did not start: the JACK tests will be skipped"
      stop_jack
    fi
  fi
fi

# The tests are switched on whatever an earlier run.sh left in the build
# folder's cache, and a pass that finds no test fails.
corvane_build build g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON
(cd "$CORVANE_ROOT/build" && ctest --output-on-failure --no-tests=error -j"$jobs")

# Leak detection is off: Qt keeps allocations of its own until exit.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
corvane_build build-asan clang++ -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=OFF
(cd "$CORVANE_ROOT/build-asan" && ctest --output-on-failure --no-tests=error -j"$jobs")
