#!/usr/bin/env bash
# Starts the vantorel program where no window can be shown, the way Qt's display platforms
# fail: no display named at all, and a named display that does not answer. Each time the
# program must end with status 1 and say so in one line on standard error that starts with
# "vantorel: ", never abort.
#   no-display.sh PATH-TO-VANTOREL [EMULATOR]
set -uo pipefail

program="${1:?usage: $0 PATH-TO-VANTOREL [EMULATOR]}"
emulator="${2:-}"
failed=0

expect_one_sentence() {
  local what="$1"
  shift
  local err status lines
  err="$(env -u WAYLAND_DISPLAY "$@" timeout 60 ${emulator:+"$emulator"} "$program" 2>&1 >/dev/null)"
  status=$?
  lines="$(printf '%s\n' "$err" | grep -c .)"
  if [[ $status -ne 1 || $lines -ne 1 || "$err" != "vantorel: "* ]]; then
    echo "no-display: $what: status $status, standard error:" >&2
    printf '%s\n' "$err" >&2
    failed=1
  else
    echo "no-display: $what: status 1, \"$err\""
  fi
}

expect_one_sentence "no display named, Qt's default platform" -u DISPLAY -u QT_QPA_PLATFORM
expect_one_sentence "no display named, xcb" -u DISPLAY QT_QPA_PLATFORM=xcb
# A display number no server listens on (the X server sockets live in /tmp/.X11-unix).
expect_one_sentence "a display that does not answer" DISPLAY=:7631 QT_QPA_PLATFORM=xcb
exit "$failed"
