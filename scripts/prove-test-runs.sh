#!/usr/bin/env bash
# Shows that the test gate passes a correct tree every time: the test runs
# again and again, beside each other and beside a JACK server that is not
# theirs. Not part of test.sh; run it by hand after ./test.sh has built the
# normal pass (build/).
#
#   scripts/prove-test-runs.sh repeat RUNS CORES   the normal pass's ctest RUNS times in a
#                                                  row on the first CORES cores
#   scripts/prove-test-runs.sh stray               one ctest run while a server named as the
#                                                  tests' first slot runs (started as by
#                                                  hand); it must still run afterwards
#   scripts/prove-test-runs.sh clones              two fresh clones of HEAD, ./test.sh in
#                                                  both at once
#
# Each prints one line a run and a last line with the counts; it exits with
# an error when any run failed. The logs of failed runs stay in the folder
# it names.
set -uo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$CORVANE_ROOT/scripts/common.sh"
logs=$(mktemp -d /tmp/corvane-prove.XXXXXX)

# One ctest run of build/ on the cores 0..CORES-1; its exit code.
ctest_on_cores() {
  local cores=$1 log=$2
  QT_QPA_PLATFORM=offscreen taskset -c "0-$((cores - 1))" \
    bash -c 'source "$1/scripts/common.sh"; CORVANE_ROOT=$1 corvane_ctest build "$2"' _ "$CORVANE_ROOT" "$cores" \
    >"$log" 2>&1
}

repeat() {
  local runs=$1 cores=$2 failed=0 i
  [ -f "$CORVANE_ROOT/build/CTestTestfile.cmake" ] || { echo "build/ has no tests: run ./test.sh first" >&2; exit 2; }
  for ((i = 1; i <= runs; i++)); do
    local log="$logs/repeat-$cores-cores-$i.log" start=$SECONDS
    if ctest_on_cores "$cores" "$log"; then
      echo "run $i on $cores cores: passed ($((SECONDS - start)) s)"
      rm -f "$log"
    else
      failed=$((failed + 1))
      echo "run $i on $cores cores: FAILED ($((SECONDS - start)) s): $(grep -E '^\s+[0-9]+ - ' "$log" | tr -s ' ' | tr '\n' ';')"
    fi
  done
  echo "$runs runs on $cores cores, $failed failed (logs of failed runs: $logs)"
  [ "$failed" -eq 0 ]
}

stray() {
  command -v jackd >/dev/null || { echo "jackd is not installed" >&2; exit 2; }
  local cores
  cores=$(nproc)
  jackd -n corvane-test-1 -d dummy >"$logs/stray-jackd.log" 2>&1 &
  local pid=$!
  sleep 2
  kill -0 "$pid" 2>/dev/null || { echo "the stray server did not start (is one of that name running?)" >&2; exit 2; }
  local log="$logs/stray-run.log" ok=0
  ctest_on_cores "$cores" "$log" && ok=1
  local alive=0
  kill -0 "$pid" 2>/dev/null && alive=1
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "run beside a stray server on slot 1: $([ $ok = 1 ] && echo passed || echo FAILED); the stray $([ $alive = 1 ] && echo 'still ran after it' || echo 'was ENDED by the run')"
  [ $ok = 1 ] && [ $alive = 1 ] && rm -f "$log"
  [ $ok = 1 ] && [ $alive = 1 ]
}

clones() {
  local a="$logs/clone-a" b="$logs/clone-b"
  git clone -q "$CORVANE_ROOT" "$a" && git clone -q "$CORVANE_ROOT" "$b" || exit 2
  (cd "$a" && ./test.sh >"$logs/clone-a.log" 2>&1) &
  local pa=$!
  (cd "$b" && ./test.sh >"$logs/clone-b.log" 2>&1) &
  local pb=$!
  local ra=0 rb=0
  wait "$pa" || ra=$?
  wait "$pb" || rb=$?
  echo "clone a: ./test.sh exit $ra; clone b: ./test.sh exit $rb (logs: $logs)"
  [ "$ra" -eq 0 ] && [ "$rb" -eq 0 ] && rm -rf "$a" "$b"
  [ "$ra" -eq 0 ] && [ "$rb" -eq 0 ]
}

case "${1:-}" in
  repeat) [ $# -eq 3 ] || { echo "usage: $0 repeat RUNS CORES" >&2; exit 2; }; repeat "$2" "$3" ;;
  stray) stray ;;
  clones) clones ;;
  *) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
