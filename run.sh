#!/usr/bin/env bash
# Installs what is missing, builds and starts Corvane. Arguments go to the
# program ("n" starts without MIDI).
set -euo pipefail
CORVANE_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$CORVANE_ROOT/scripts/common.sh"

corvane_install_packages
corvane_build build g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_TESTS=OFF -DCORVANE_BENCH=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Corvane is built, but there is no display to show its window on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "Start it from a desktop session, or on a virtual display with: xvfb-run ./run.sh (Debian package xvfb)." >&2
  exit 1
fi
exec "$CORVANE_ROOT/build/bin/corvane" "$@"
