#!/usr/bin/env bash
# Starts the vantorel program on a virtual display, checks that its window appears at the
# launch size (320 x 280), closes it the way a window manager does (WM_DELETE_WINDOW) and checks
# that the program exits with status 0. Needs xvfb, xauth and python3-xlib; exits 77 (skipped)
# without them.
#   window-smoke.sh PATH-TO-VANTOREL [EMULATOR]
# EMULATOR runs a cross-built program (qemu-arm, qemu-aarch64).
set -euo pipefail

program="${1:?usage: $0 PATH-TO-VANTOREL [EMULATOR]}"
export VANTOREL_EMULATOR="${2:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  echo "window-smoke: xvfb-run or xauth missing (packages xvfb, xauth)" >&2
  exit 77
fi
if ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  echo "window-smoke: python3-xlib missing" >&2
  exit 77
fi

export VANTOREL_PROGRAM="$program" VANTOREL_E2E_DIR="$here"
# shellcheck disable=SC2016 # expanded by the inner shell
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
  set -uo pipefail
  export QT_QPA_PLATFORM=xcb
  timeout 60 ${VANTOREL_EMULATOR:+"$VANTOREL_EMULATOR"} "$VANTOREL_PROGRAM" &
  program=$!
  /usr/bin/python3 "$VANTOREL_E2E_DIR/x11_window.py" --name Vantorel --size 320x280 --close \
    --pid "$program"
  checked=$?
  [[ $checked -eq 0 ]] || kill "$program" 2>/dev/null
  wait "$program"
  status=$?
  echo "window-smoke: window check $checked, vantorel exited with $status"
  [[ $checked -eq 0 && $status -eq 0 ]]
'
