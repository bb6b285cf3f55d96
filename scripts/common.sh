# Shared by run.sh and test.sh: installs the Debian packages the build needs.
# librtmidi-dev, libjack-jackd2-dev and jackd2 go in one apt command: installed
# one after the other, apt removes librtmidi-dev again. poppler-utils gives the
# tests pdftotext, which reads back the voice list they print to PDF.
CORVANE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools
  librtmidi-dev libjack-jackd2-dev jackd2
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils fonts-liberation2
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

# configure and build one build folder: corvane_build DIR [cmake options...]
corvane_build() {
  local dir=$1
  shift
  cmake -S "$CORVANE_ROOT" -B "$CORVANE_ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$CORVANE_ROOT/$dir"
}
