#!/usr/bin/env bash
# Runs screen_reader.py against PROGRAM on a virtual display of its own, with a private
# session bus and accessibility bus, so that tests run side by side. Exits 77 (skipped)
# without xvfb-run, dbus-run-session, the AT-SPI bus launcher or python3-pyatspi, and under an
# emulator (the AT-SPI round trips of an emulated program are too slow to bound).
#   screen-reader.sh PROGRAM [EMULATOR]
set -euo pipefail

program="${1:?usage: $0 PROGRAM [EMULATOR]}"
if [[ -n "${2:-}" ]]; then
  echo "screen-reader: skipped under an emulator" >&2
  exit 77
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in xvfb-run xauth dbus-run-session dbus-send; do
  if ! command -v "$tool" >/dev/null; then
    echo "screen-reader: $tool missing (packages xvfb, xauth, dbus)" >&2
    exit 77
  fi
done
if [[ ! -x /usr/libexec/at-spi-bus-launcher ]] ||
  ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
  echo "screen-reader: at-spi2-core or python3-pyatspi missing" >&2
  exit 77
fi

export VANTOREL_PROGRAM="$program" VANTOREL_E2E_DIR="$here"
# shellcheck disable=SC2016 # expanded by the inner shell
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" dbus-run-session -- bash -c '
  set -euo pipefail
  # The accessibility bus, started before the program so that Qt finds it at once.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
  exec /usr/bin/python3 "$VANTOREL_E2E_DIR/screen_reader.py" "$VANTOREL_PROGRAM"
'
