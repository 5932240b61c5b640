#!/usr/bin/env bash
# Installs what Vantorel needs on Debian 12, builds the program in build-run/ and starts it.
# Run it from a desktop session (the window needs a display); the installation step runs as
# root, through sudo when you are not root. Arguments are passed on to the program.
#   bash scripts/run.sh
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-run"
JOBS="${JOBS:-$(nproc)}"

as_root() {
  if [[ $EUID -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "run: installing packages needs root (or sudo): $*" >&2
    return 1
  fi
}

install_dependencies() {
  if [[ -f "$ROOT/scripts/install-deps.sh" ]]; then
    as_root bash "$ROOT/scripts/install-deps.sh"
  else
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      g++ cmake ninja-build pkg-config libpugixml-dev libsdbus-c++-dev libsystemd-dev \
      qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest
  fi
}

build_program() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
  cmake --build "$BUILD" --target vantorel -j "$JOBS"
}

# Hook: on a machine without a Bluetooth service on the system bus, start a stand-in for it
# here (exporting DBUS_SYSTEM_BUS_ADDRESS for the program, and a trap that stops it). Until
# then the program shows demo devices when it finds no Bluetooth service.
start_fake_bluez_when_no_bluetooth_service() {
  :
}

check_display() {
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "run: no display (DISPLAY or WAYLAND_DISPLAY); start it from a desktop session," >&2
    echo "     or on a machine without one: xvfb-run -a bash scripts/run.sh" >&2
    return 1
  fi
}

install_dependencies
build_program
check_display
start_fake_bluez_when_no_bluetooth_service
status=0
"$BUILD/vantorel" "$@" || status=$?
exit "$status"
