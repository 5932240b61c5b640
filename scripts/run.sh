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

# On a machine without a Bluetooth service on the system bus, starts a private bus and the
# fake BlueZ (scripts/fake-bluez) with its example phones on it, points the program at that bus
# (DBUS_SYSTEM_BUS_ADDRESS) and stops both when this script exits.
start_fake_bluez_when_no_bluetooth_service() {
  local has_owner
  has_owner="$(dbus-send --system --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.bluez 2>/dev/null || true)"
  if [[ "$has_owner" == *true* ]]; then
    return 0
  fi

  local fake="$ROOT/scripts/fake-bluez" bus ready
  bus="$(dbus-daemon --fork --print-address=1 --print-pid=1 \
    --config-file="$fake/private-bus.conf")"
  FAKE_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
  FAKE_BUS_PID="$(sed -n 2p <<<"$bus")"
  trap 'kill ${FAKE_BLUEZ_SERVICE_PID:-} "$FAKE_BUS_PID" 2>/dev/null || true' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  coproc FAKE_BLUEZ { exec /usr/bin/python3 "$fake/fake_bluez.py" --examples --address "$FAKE_BUS_ADDRESS"; }
  FAKE_BLUEZ_SERVICE_PID="$FAKE_BLUEZ_PID"
  if ! read -r -t 30 ready <&"${FAKE_BLUEZ[0]}" || [[ "$ready" != ready ]]; then
    echo "run: the fake BlueZ did not start (it needs python3-dbusmock for /usr/bin/python3)" >&2
    return 1
  fi
  export DBUS_SYSTEM_BUS_ADDRESS="$FAKE_BUS_ADDRESS"
  echo "run: no Bluetooth service on the system bus; started a fake BlueZ with three example phones on a private bus" >&2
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
