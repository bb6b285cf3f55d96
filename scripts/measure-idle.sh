#!/usr/bin/env bash
# Measures what Corvane costs while it is left alone: the share of one core
# its process uses, and how often its threads wake, over SECONDS (60 by
# default), in two starts:
#   - with MIDI open on a JACK server of its own (dummy driver) with the
#     simulated synthesizer (an SY99) connected;
#   - started with "n" (no MIDI).
# Between them, for comparison, JACK's own jack_midi_dump (a client that
# only listens) is measured the same way on the same server, its input
# connected to the simulator's output.
# Each start runs on a virtual display; the script answers the device dialog
# and the question about the patch names with the keyboard (xdotool).
#
#   scripts/measure-idle.sh [SECONDS]
#
# With CORVANE_IDLE_SHOTS=FOLDER it leaves a picture of the screen at each of
# its steps there.
#
# Needs a build with the tests (./test.sh builds build/bin/corvane and
# build/tests/corvane_simsynth) and the Debian packages xvfb, xdotool and
# jackd2.
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
program=$CORVANE_ROOT/build/bin/corvane
simsynth=$CORVANE_ROOT/build/tests/corvane_simsynth
for tool in xvfb-run xdotool jackd jack_midi_dump jack_connect jack_lsp; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages xvfb, xdotool, jackd2)" >&2; exit 2; }
done
[ -x "$program" ] && [ -x "$simsynth" ] || { echo "build the tests first (./test.sh)" >&2; exit 2; }

work=$(mktemp -d /tmp/corvane-idle.XXXXXX)
server=corvane-idle-$$
pids=()
program_pid=""
xvfb_pid=""
# Ends the program and waits (10 s at most) for its xvfb-run, which then
# ends its own X server: an xvfb-run killed itself leaves the server behind.
stop_program() {
  [ -n "$program_pid" ] || return 0
  kill "$program_pid" 2>/dev/null || true
  program_pid=""
  for _ in $(seq 100); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
}
cleanup() {
  stop_program
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program from a folder of its own, so that a Corvane running from
# build/bin is left alone.
cp -r "$CORVANE_ROOT/build/bin" "$work/bin"

# CPU ticks (user + system) of a process, and the wake-ups (voluntary and
# involuntary context switches) of each of its threads: "id name count".
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
thread_wakeups() {
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(tr ' ' _ <"$t/comm") $(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status")"
  done
}

# Measures the program's process ($1) over the seconds; prints the result,
# and the threads that woke more than once a second.
measure() {
  local pid=$1 label=$2 hz
  hz=$(getconf CLK_TCK)
  sleep 5  # past the start-up
  local t0 t1
  t0=$(ticks "$pid")
  thread_wakeups "$pid" >"$work/wakeups-before"
  sleep "$seconds"
  t1=$(ticks "$pid")
  thread_wakeups "$pid" >"$work/wakeups-after"
  awk -v t=$((t1 - t0)) -v s="$seconds" -v hz="$hz" -v label="$label" '
    NR == FNR { before[$1] = $3; next }
    { w = ($3 - before[$1]) / s; all += w; if (w > 1) busy = busy sprintf("  thread %s: %.1f a second\n", $2, w) }
    END { printf "%s: %.2f %% of a core, %.1f wake-ups a second (over %d s)\n%s", label, 100 * t / hz / s, all, s, busy }
  ' "$work/wakeups-before" "$work/wakeups-after"
}

# Starts the program on a virtual display (arguments to the program); sets
# the globals display, program_pid and xvfb_pid.
start_program() {
  local ready="$work/display"
  rm -f "$ready"
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -c 'echo "$DISPLAY $XAUTHORITY" >"$1"; shift; exec "$@"' _ "$ready" \
    "$work/bin/corvane" "$@" >"$work/program.log" 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  for _ in $(seq 100); do [ -s "$ready" ] && break; sleep 0.1; done
  read -r display xauthority <"$ready"
  program_pid=""
  for _ in $(seq 100); do
    program_pid=$(pgrep -f -n "^$work/bin/corvane" || true)
    [ -n "$program_pid" ] && break
    sleep 0.1
  done
  [ -n "$program_pid" ] || { echo "the program did not start" >&2; exit 1; }
}

# Presses a key in the window that has the focus.
press() { DISPLAY=$display XAUTHORITY=$xauthority xdotool key --clearmodifiers "$1"; }
# A picture of the screen (for checking the script's own steps).
# With CORVANE_IDLE_SHOTS set to a folder, a picture of the screen at each
# step goes there.
step() {
  [ -n "${CORVANE_IDLE_SHOTS:-}" ] || return 0
  DISPLAY=$display XAUTHORITY=$xauthority import -window root "$CORVANE_IDLE_SHOTS/$1.png"
}

# With MIDI open on a JACK server of its own.
jackd -n "$server" -d dummy >"$work/jackd.log" 2>&1 &
pids+=($!)
export JACK_DEFAULT_SERVER=$server
sleep 2
mkfifo "$work/sim-in"
"$simsynth" --model 99 <"$work/sim-in" >"$work/sim.log" 2>&1 &
pids+=($!)
exec 3>"$work/sim-in"  # the simulator runs while this stays open
for _ in $(seq 100); do grep -q ready "$work/sim.log" && break; sleep 0.1; done

start_program
sleep 4
step 1-device-dialog
press Return  # the device dialog: the simulator's ports, OK
sleep 6
step 2-names-question
press n       # "get the patch names now?": No
sleep 2
press Return  # the hint about PatchView that follows: OK
sleep 2
step 3-left-alone
measure "$program_pid" "MIDI open on JACK"
stop_program

# JACK's own listening client on the same server, beside it.
jack_midi_dump corvane-idle-dump >"$work/dump.log" 2>&1 &
dump_pid=$!
pids+=("$dump_pid")
for _ in $(seq 50); do jack_lsp | grep -q '^corvane-idle-dump:' && break; sleep 0.1; done
# The first MIDI output that is not its own: the simulator's.
sim_out=$(jack_lsp -p -t | awk '/^[^\t]/ { port = $0; out = 0; next } /properties: output/ { out = 1; next }
  /midi/ && out && port !~ /^corvane-idle-dump:/ { print port; exit } /bit/ { out = 0 }')
[ -n "$sim_out" ] && jack_connect "$sim_out" corvane-idle-dump:input
measure "$dump_pid" "jack_midi_dump on the same server (from ${sim_out:-nothing})"
kill "$dump_pid"
exec 3>&-

# Without MIDI.
start_program n
sleep 3
step 4-without-midi
measure "$program_pid" "started with n"
stop_program
