#!/usr/bin/env bash
# Measures what Corvane costs while it is left alone: the share of one core
# its process uses, and how often its threads wake, over SECONDS (60 by
# default), in two starts:
#   - with MIDI open on a JACK server of its own (dummy driver at 48 kHz,
#     FRAMES a period, 1024 by default) with the simulated synthesizer (an
#     SY99) connected; JACK's own jack_midi_dump (a client that only
#     listens), its input connected to the simulator's output, runs on the
#     same server at the same time and is measured over the same seconds, and
#     the script prints what the program took as a multiple of what
#     jack_midi_dump took;
#   - started with "n" (no MIDI).
# Every thread of each process counts: its CPU time from
# /proc/PID/task/TID/schedstat (nanoseconds on the CPU), and its wake-ups,
# the voluntary and involuntary context switches of its status; a thread
# that starts during the seconds counts from 0, one that ends is left out.
# The process's own CPU ticks (/proc/PID/stat, every thread, the ended ones
# too) are printed beside them.
#
# Each thread is reported by its role. The threads that JACK's client
# library starts in a process take that process's name ("corvane",
# "jack_midi_dump"), as does the process's main thread, so the name alone
# does not tell them apart:
#   - the main thread is the one whose id is the process's id (the program's
#     event loop: its windows and timers, and the MIDI that arrives);
#   - JACK's process thread, which the server runs once a period, is the
#     thread with a real-time scheduling policy (SCHED_FIFO or SCHED_RR, from
#     /proc/PID/task/TID/stat): JACK's client library gives it one when the
#     server runs real-time, as jackd does by default for a user allowed to
#     (root, or a real-time limit): SCHED_FIFO, at priority 5 under the
#     server's default of 10. Neither the program nor jack_midi_dump sets
#     one on any thread. When the server could not run real-time, no thread
#     has one: the thread named like the process whose voluntary context
#     switches come once a period (within a tenth) is taken instead, and the
#     report says so (its involuntary ones are left out there: a thread
#     without a real-time policy is also put off the CPU by others);
#   - a thread with a name of its own is reported by it (Qt names its
#     threads: QXcbEventQueue reads the X connection, "Thread (pooled)" is a
#     thread of Qt's pool);
#   - any other thread named like the process: in jack_midi_dump, which
#     starts no thread itself, JACK's other client threads (its messages
#     from the server); in the program, those threads of JACK's and the
#     program's own MIDI input reader (woken only when MIDI arrives) and MIDI
#     file player.
# The main thread and JACK's process thread are always reported, every
# other thread when it woke during the seconds.
#
# Each start runs on a virtual display; the script answers the device dialog
# and the question about the patch names with the keyboard (xdotool).
#
#   scripts/measure-idle.sh [SECONDS] [FRAMES]
#
# With CORVANE_IDLE_SHOTS=FOLDER it leaves a picture of the screen at each of
# its steps there.
#
# Needs the program, build/bin/corvane (./run.sh or ./test.sh builds it),
# and the simulator: build-sim/tests/corvane_simsynth as the README's
# "Building the simulator" builds it, or else build/tests/corvane_simsynth
# as ./test.sh builds it; and the Debian packages xvfb, xdotool and jackd2
# (and imagemagick for the pictures).
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
frames=${2:-1024}
rate=48000
program=$CORVANE_ROOT/build/bin/corvane
for tool in xvfb-run xdotool jackd jack_midi_dump jack_connect jack_lsp; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages xvfb, xdotool, jackd2)" >&2; exit 2; }
done
[ -x "$program" ] || { echo "$program is missing: build the program first (./run.sh or ./test.sh)" >&2; exit 2; }
# The simulator the README builds in build-sim/, else the one of ./test.sh
# (a later ./run.sh builds build/ without the tests, but leaves it there).
simsynth=""
for candidate in "$CORVANE_ROOT/build-sim/tests/corvane_simsynth" "$CORVANE_ROOT/build/tests/corvane_simsynth"; do
  [ -x "$candidate" ] && { simsynth=$candidate; break; }
done
[ -n "$simsynth" ] || {
  echo "the simulator is missing: build it as the README's \"Building the simulator\" says" \
    "(build-sim/tests/corvane_simsynth), or run ./test.sh (build/tests/corvane_simsynth)" >&2
  exit 2
}
echo "Simulator: ${simsynth#"$CORVANE_ROOT"/}"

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

# One line a thread of a process: "id name nanoseconds-on-the-CPU wake-ups
# voluntary-wake-ups policy priority" (the scheduling policy, 0 normal, 1
# SCHED_FIFO, 2 SCHED_RR, and the real-time priority, from the fields after
# the name in stat).
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    # A thread may end while it is read: it then reads as 0.
    echo "${t##*/} $(tr ' ' _ 2>/dev/null <"$t/comm" || echo ended)" \
      "$(awk '{print $1}' 2>/dev/null <"$t/schedstat" || echo 0)" \
      "$(awk '/ctxt_switches/ {n += $2} /^voluntary/ {v = $2} END {print n + 0, v + 0}' 2>/dev/null <"$t/status" ||
        echo 0 0)" \
      "$(sed 's/.*) //' 2>/dev/null <"$t/stat" | awk '{print $39 + 0, $38 + 0}' || echo 0 0)"
  done
}
# CPU ticks (user + system) of a process, every thread and the ended ones.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Takes the figures of processes one right after the other, each in files
# of its own named after the snapshot:  snapshot NAME PID...
snapshot() {
  local name=$1 pid
  shift
  for pid in "$@"; do
    ticks "$pid" >"$work/$name-$pid.ticks"
    threads "$pid" >"$work/$name-$pid.threads"
  done
}

# The result of a process between the snapshots "before" and "after": a
# line "CPU-PERCENT WAKEUPS-A-SECOND TICK-PERCENT" in $work/result-PID, and
# a line for each thread reported (the header names the roles) in
# $work/threads-PID:  result PID JACK OTHERS
# JACK is 1 when the process is a client of the JACK server (its process
# thread is looked for), OTHERS what a thread named like the process that is
# neither its main thread nor JACK's process thread is called.
result() {
  local pid=$1 jack=$2 others=$3 hz
  hz=$(getconf CLK_TCK)
  awk -v s="$seconds" -v hz="$hz" -v t0="$(cat "$work/before-$pid.ticks")" -v t1="$(cat "$work/after-$pid.ticks")" \
    -v pid="$pid" -v own="$(tr ' ' _ <"/proc/$pid/comm")" -v jack="$jack" -v periods="$rate $frames" \
    -v others="$others" -v out="$work/threads-$pid" '
    NR == FNR { ns[$1] = $3; w[$1] = $4; v[$1] = $5; next }
    $2 == "ended" { next }
    { n++; id[n] = $1; name[n] = $2; policy[n] = $6; prio[n] = $7
      dn[n] = $3 - ns[$1]; dw[n] = ($4 - w[$1]) / s; dv[n] = ($5 - v[$1]) / s; cpu += dn[n]; all += dw[n]
      if (policy[n] == 1 || policy[n] == 2) realtime++ }
    END {
      split(periods, p, " "); a_second = p[1] / p[2]
      # The main thread first, then JACK'"'"'s process thread, then the others.
      for (i = 1; i <= n; i++) {
        role = ""; rank = 3
        if (id[i] == pid) { role = "main thread"; rank = 1 }
        else if (policy[i] == 1 || policy[i] == 2) {
          role = sprintf("JACK'"'"'s process thread (%s, priority %d)", policy[i] == 1 ? "SCHED_FIFO" : "SCHED_RR", prio[i])
          rank = 2
        } else if (jack && !realtime && name[i] == own && dv[i] > 0.9 * a_second && dv[i] < 1.1 * a_second) {
          role = "JACK'"'"'s process thread (by its wake-ups, once a period: no thread runs real-time)"
          rank = 2
        } else if (dw[i] * s >= 1) role = name[i] == own ? others : name[i]
        if (role == "") { asleep++; continue }
        line[rank] = line[rank] sprintf("  %s, id %s: %.1f wake-ups a second, %.3f %% of a core\n", role, id[i], dw[i],
                                        100 * dn[i] / 1e9 / s)
      }
      printf "%s%s%s", line[1], line[2], line[3] >out
      if (asleep) printf "  %d other thread%s did not wake\n", asleep, asleep == 1 ? "" : "s" >out
      printf "%.3f %.1f %.2f\n", 100 * cpu / 1e9 / s, all, 100 * (t1 - t0) / hz / s
    }
  ' "$work/before-$pid.threads" "$work/after-$pid.threads" >"$work/result-$pid"
}

# Prints the result of a process:  report LABEL PID JACK OTHERS
report() {
  local label=$1 pid=$2 cpu wake tick
  result "$pid" "$3" "$4"
  read -r cpu wake tick <"$work/result-$pid"
  printf '%s: %s %% of a core (%s %% by its ticks), %s wake-ups a second\n' "$label" "$cpu" "$tick" "$wake"
  cat "$work/threads-$pid"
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
jackd -n "$server" -d dummy -r "$rate" -p "$frames" >"$work/jackd.log" 2>&1 &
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

# JACK's own listening client on the same server, beside the program.
jack_midi_dump corvane-idle-dump >"$work/dump.log" 2>&1 &
dump_pid=$!
pids+=("$dump_pid")
for _ in $(seq 50); do jack_lsp | grep -q '^corvane-idle-dump:' && break; sleep 0.1; done
# Its input from the simulator's output (the simulator's own port name).
sim_out="SY Simulator Out:SY Simulator Out"
jack_connect "$sim_out" corvane-idle-dump:input || sim_out=""
sleep 5  # past the start-up of both
snapshot before "$program_pid" "$dump_pid"
sleep "$seconds"
snapshot after "$program_pid" "$dump_pid"
echo "Over the same $seconds s, on one JACK server at $frames frames a period:"
report "MIDI open on JACK" "$program_pid" 1 "another thread named like the program (JACK's, the MIDI input reader's or the MIDI file player's)"
report "jack_midi_dump (from ${sim_out:-nothing})" "$dump_pid" 1 "another of JACK's client threads"
read -r p_cpu p_wake _ <"$work/result-$program_pid"
read -r d_cpu d_wake _ <"$work/result-$dump_pid"
awk -v pc="$p_cpu" -v pw="$p_wake" -v dc="$d_cpu" -v dw="$d_wake" 'BEGIN {
  printf "the program / jack_midi_dump: %s times the CPU time, %s times the wake-ups\n",
    (dc > 0 ? sprintf("%.2f", pc / dc) : "-"), (dw > 0 ? sprintf("%.2f", pw / dw) : "-") }'
kill "$dump_pid"
stop_program
exec 3>&-

# Without MIDI.
start_program n
sleep 3
step 4-without-midi
sleep 5
snapshot before "$program_pid"
sleep "$seconds"
snapshot after "$program_pid"
report "started with n" "$program_pid" 0 "another thread named like the program (the MIDI file player's)"
stop_program
