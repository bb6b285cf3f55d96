#!/usr/bin/env bash
# Runs a command while the machine is busy with real work, the way other
# projects' builds load a shared machine: two loops, each compiling a scratch
# copy of this project from cold (no compiler cache) with twice as many
# compilers as the machine has cores, again and again. The command starts
# once both loops compile, and its exit status is the script's. However the
# script ends (the command done, Ctrl-C, a kill), it ends both loops with
# everything they started and removes its scratch folder.
#
#   scripts/load-machine.sh COMMAND [ARGUMENTS...]
#
# The command runs as given, with its arguments, not through a shell; for
# example:
#   scripts/load-machine.sh ./test.sh
#   scripts/load-machine.sh bash -c 'CORVANE_ROOT=$PWD; source scripts/common.sh; corvane_ctest build "$(nproc)"'
# LOAD_LOOPS (2) and LOAD_JOBS (twice the cores) change the load.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
loops=${LOAD_LOOPS:-2}
jobs=${LOAD_JOBS:-$((2 * cores))}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvane-load.XXXXXX")
pids=()

finish() {
  trap - EXIT INT TERM
  local pid i n
  # The command and each loop lead a process group of their own: a group
  # holds what its leader started (ctest's tests, a loop's cmake, ninja and
  # compilers), and is ended whole.
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for ((i = 0; i < 100; ++i)); do
      kill -0 -- "-$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  for ((n = 1; n <= loops; ++n)); do
    [ -f "$scratch/loop-$n.count" ] && echo "load loop $n: $(cat "$scratch/loop-$n.count") cold builds finished" >&2
  done
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The project's committed sources, once for both loops.
mkdir "$scratch/src"
git -C "$root" archive --format=tar HEAD | tar -x -C "$scratch/src"

# One loop: configures a build folder of its own, then builds it from clean
# over and over, the compiler cache off.
load_loop() {
  local n=$1 build=$scratch/build-$1 count=0
  export CCACHE_DISABLE=1
  cmake -S "$scratch/src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=ON \
    -DCORVANE_BENCH=OFF >"$scratch/loop-$n.log" 2>&1 || true
  echo "$count" >"$scratch/loop-$n.count"
  touch "$scratch/loop-$n.compiling"
  while :; do
    cmake --build "$build" --target clean >>"$scratch/loop-$n.log" 2>&1 || true
    if cmake --build "$build" -j "$jobs" >>"$scratch/loop-$n.log" 2>&1; then
      count=$((count + 1))
      echo "$count" >"$scratch/loop-$n.count"
    else
      sleep 2  # a build that fails (or a folder that did not configure) is tried again
    fi
  done
}

for ((n = 1; n <= loops; ++n)); do
  # setsid: the loop leads a group of its own, which finish() ends whole.
  setsid bash -c "$(declare -p scratch jobs); $(declare -f load_loop); load_loop $n" </dev/null &
  pids+=($!)
done

# The command starts once every loop has configured and compiles.
for ((t = 0; t < 600; ++t)); do
  ready=0
  for ((n = 1; n <= loops; ++n)); do [ -e "$scratch/loop-$n.compiling" ] && ready=$((ready + 1)); done
  [ "$ready" -eq "$loops" ] && break
  sleep 0.5
done
# A moment more for the compiles to spread over every core.
sleep 30
echo "load: $loops loops of cold builds, $jobs compilers each, on $cores cores; load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2

# In a process group of its own (setsid), so that its children end with it
# when the script is stopped; its input stays the script's.
setsid "$@" <&0 &
command_pid=$!
pids+=("$command_pid")
status=0
wait "$command_pid" || status=$?
echo "load: the command ended with status $status; load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
exit "$status"
