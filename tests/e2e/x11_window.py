"""Waits for a top-level X window to be mapped, checks its size and closes it politely.

Event driven: it listens for the root window's map notifications instead of polling, and
gives up when the program (--pid) ends first or after --timeout seconds.
"""

import argparse
import os
import select
import sys
import time

from Xlib import X, display, error, protocol


def window_name(disp, win):
    try:
        net_name = win.get_full_property(
            disp.intern_atom("_NET_WM_NAME"), disp.intern_atom("UTF8_STRING"))
        if net_name:
            return net_name.value.decode("utf-8", "replace")
        name = win.get_wm_name()
        return name if isinstance(name, str) else (name or b"").decode("latin-1")
    except error.XError:
        return ""


def find_mapped(disp, root, name):
    for win in root.query_tree().children:
        try:
            if win.get_attributes().map_state == X.IsViewable and window_name(disp, win) == name:
                return win
        except error.XError:
            continue
    return None


def wait_for_window(disp, name, timeout, program):
    root = disp.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    disp.sync()
    deadline = time.monotonic() + timeout
    while True:
        win = find_mapped(disp, root, name)
        if win is not None:
            return win
        # Look again after the next change under the root window (a window mapped).
        if disp.pending_events() == 0:
            left = deadline - time.monotonic()
            watched = [disp.fileno()] + ([program] if program is not None else [])
            ready = select.select(watched, [], [], max(left, 0))[0] if left > 0 else []
            if not ready or program in ready:
                return None
        disp.next_event()


def close_window(disp, win):
    protocols = disp.intern_atom("WM_PROTOCOLS")
    delete = disp.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(
        window=win, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(message, event_mask=X.NoEventMask)
    # A round trip, not a flush: a message flushed just before this client disconnects can be
    # lost, and the program would never see its window closed.
    disp.sync()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", required=True)
    parser.add_argument("--size", help="WIDTHxHEIGHT the window must have")
    parser.add_argument("--close", action="store_true")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--pid", type=int, help="the program that shows the window")
    args = parser.parse_args()

    try:
        program = os.pidfd_open(args.pid) if args.pid else None
    except ProcessLookupError:
        print(f"x11_window: the program ({args.pid}) has already ended", file=sys.stderr)
        return 1
    disp = display.Display()
    win = wait_for_window(disp, args.name, args.timeout, program)
    if win is None:
        print(f"x11_window: no window named {args.name!r} appeared", file=sys.stderr)
        return 1
    geometry = win.get_geometry()
    size = f"{geometry.width}x{geometry.height}"
    print(f"x11_window: window {win.id:#x} {args.name!r} is {size}")
    failed = bool(args.size and size != args.size)
    if failed:
        print(f"x11_window: expected {args.size}", file=sys.stderr)
    if args.close:
        close_window(disp, win)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
