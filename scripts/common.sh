# Shared by run.sh and test.sh: installs the Debian packages the build needs.
# librtmidi-dev, libjack-jackd2-dev and jackd2 go in one apt command: installed
# one after the other, apt removes librtmidi-dev again. poppler-utils gives the
# tests pdftotext, which reads back the voice list they print to PDF. ccache
# keeps what the compilers made, so that a build of what was built before (in
# this folder or in another clone) takes it back instead of compiling again;
# clang (with its sanitizer run-time) builds the tests' sanitizer pass; lld
# links several times faster than GNU ld.
CORVANE_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache clang libclang-rt-dev lld
  qt6-base-dev qt6-base-dev-tools
  librtmidi-dev libjack-jackd2-dev jackd2 libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-liberation2 xvfb xauth
)

corvane_install_packages() {
  local missing=()
  local p
  for p in "${CORVANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${CORVANE_PACKAGES[@]}"; then
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${CORVANE_PACKAGES[@]}"
  fi
}

# The compiler cache: paths below the clone are hashed relative to it, and
# the build folder's own path is left out of what is hashed, so a fresh clone
# of the same commit in another folder takes what an earlier build compiled.
# The sloppiness lets precompiled headers be cached. A file that uses clang's
# precompiled header hashes the checksum written beside it (cmake/pch-sum.sh),
# which names no folder, in place of the header, which names the clone's own.
export CCACHE_BASEDIR="$CORVANE_ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_PCH_EXTSUM=true

# configure and build one build folder with a C++ compiler, every core busy:
#   corvane_build DIR COMPILER [cmake options...]
# A folder configured before with another compiler is configured anew.
corvane_build() {
  local dir=$1 compiler=$2
  shift 2
  local cache="$CORVANE_ROOT/$dir/CMakeCache.txt"
  if [ -f "$cache" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$compiler")" "$cache"; then
    rm -rf "$cache" "$CORVANE_ROOT/$dir/CMakeFiles"
  fi
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CXX="$compiler" cmake -S "$CORVANE_ROOT" -B "$CORVANE_ROOT/$dir" -G Ninja \
    -DCMAKE_CXX_COMPILER="$(command -v "$compiler")" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$CORVANE_ROOT/$dir"
}

# run one build folder's tests, every core busy:  corvane_ctest DIR CORES
# Each computing entry takes one of the CORES, each JACK test one of the
# JACK places and no core: the JACK tests mostly wait, so they run beside
# the others (the resource groups in tests/CMakeLists.txt). The machine has
# six server slots for them (tests/support/JackServer.h), so a second run on
# the same machine finds three free.
#
# The run has a JACK world of its own where the machine allows it: its own
# mount and IPC namespaces, with an empty /dev/shm. Every JACK server and
# client of a user otherwise shares what JACK keeps there and in System V
# IPC (the registry of servers and its lock, the metadata database): a JACK
# process killed at the wrong moment leaves that database locked, and every
# JACK client of the machine then waits for ever, in this run and in every
# run after it. In a world of its own, what a run leaves goes with it, and
# no JACK server of the machine or of another run is seen.
#
# Inside the run each JACK test process makes a world of its own in the same
# way (tests/support/OwnJackWorld.h), so three of them run at once. Where the
# machine refuses a test process that world (a container whose system-call
# filter refuses namespaces, a kernel that allows no mounts in them), the
# clients of JACK tests side by side would meet under their shared names and
# fail each other's opens: the run asks first (corvane_jack_world_probe) and
# then gives the JACK tests one place, so they take turns.
corvane_ctest() {
  local dir=$CORVANE_ROOT/$1 cores=$2
  local world=()
  corvane_jack_world_prefix
  local jack=3 why
  if ! why=$("${world[@]}" "$dir/tests/corvane_jack_world_probe" 2>&1); then
    jack=1
    echo "(the JACK tests run one at a time: this machine gives a test process no JACK world of its own ($why)," \
      "and JACK tests side by side would share their clients' names and fail each other)"
  fi
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}], "jack": [{"id": "0", "slots": %d}]}]}\n' \
    "$cores" "$jack" >"$dir/ctest-resources.json"
  (cd "$dir" && "${world[@]}" ctest --output-on-failure --no-tests=error -j"$((cores + jack))" \
    --resource-spec-file ctest-resources.json)
}

# Sets the caller's array `world` to the command prefix that runs a command in
# mount and IPC namespaces of its own with an empty /dev/shm (as root, or as a
# user where the kernel allows user namespaces); where the machine allows
# none, leaves it empty and says so.
corvane_jack_world_prefix() {
  local unshare=(unshare --mount --ipc --propagation private)
  [ "$(id -u)" -ne 0 ] && unshare=(unshare --user --map-root-user --mount --ipc --propagation private)
  # The command's arguments pass through as they are, never read by the shell.
  local inside='mount -t tmpfs -o mode=1777 corvane-shm /dev/shm && exec "$@"'
  if command -v unshare >/dev/null && "${unshare[@]}" -- sh -c "$inside" sh true 2>/dev/null; then
    world=("${unshare[@]}" -- sh -c "$inside" sh)
  else
    world=()
    echo "(the tests share JACK with the rest of the machine: no namespaces of their own here)"
  fi
}
