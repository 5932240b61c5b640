"""What a screen reader finds in the real window, over the accessibility bus (AT-SPI).

Starts the program given on the command line (the app with simulated phones whose openings
succeed at once) and, as a screen reader would, reads the tree (the controls right under the
window, no empty container between), selects a phone, moves the focus to "Open Connection",
presses Enter and then keypad Enter, and checks what it is told:
the status line's text changes (object:text-changed:insert with the new text) and where the
focus goes. Every wait ends at the event it waits for; its deadline only bounds a failure.
Exits 0 when all checks pass, 1 with the failed checks on standard error.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEADLINE_SECONDS = 30
X_RETURN = 0xFF0D
X_KP_ENTER = 0xFF8D
IDENTIFIERS = {"MainGrid", "DeviceListView", "OpenAudioPlaybackConnectionButtonButton",
               "CloseAudioPlaybackConnectionButtonButton", "ConnectionState"}

failures = []
heard = []  # (event type, role, name, text or detail)


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"screen-reader: FAILED: {what}", file=sys.stderr)
    return condition


def on_event(event):
    try:
        source = event.source
        data = event.any_data if isinstance(event.any_data, str) else event.detail1
        heard.append((event.type, source.get_role_name(), source.get_name(), data))
    except GLib.Error:
        pass  # an object that went away meanwhile


def wait_for(predicate, what):
    """Runs the event loop until predicate() holds; a deadline bounds only a failure."""
    context = GLib.MainContext.default()
    end = time.monotonic() + DEADLINE_SECONDS
    timer = GLib.timeout_add(200, lambda: True)  # wakes the loop to look at the clock
    try:
        while not predicate():
            if time.monotonic() > end:
                return check(False, f"{what} (not seen within {DEADLINE_SECONDS} s)")
            context.iteration(True)
        return True
    finally:
        GLib.source_remove(timer)


def heard_since(mark, kind, role=None, name=None, data=None):
    return [e for e in heard[mark:]
            if e[0].startswith(kind) and (role is None or e[1] == role)
            and (name is None or e[2] == name) and (data is None or e[3] == data)]


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        if node.get_role_name() == role and (name is None or node.get_name() == name):
            return node
    return None


def the_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Vantorel":
            return app
    return None


def focused_since(mark):
    return [(e[1], e[2]) for e in heard_since(mark, "object:state-changed:focused", data=1)]


def main(program):
    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:text-changed:insert", "object:state-changed:focused",
                 "window:activate"):
        listener.register(kind)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    window = subprocess.Popen(program, env=env)
    try:
        if not wait_for(lambda: heard_since(0, "window:activate", name="Vantorel"),
                        "the window is activated"):
            return
        app = the_app()
        if not check(app is not None, "the app is on the accessibility bus"):
            return

        # The tree a screen reader reads.
        frame = find(app, "frame", "Vantorel")
        check(frame is not None, "the window is a frame named Vantorel")
        devices = find(app, "list")
        open_button = find(app, "push button", "Open Connection")
        close_button = find(app, "push button", "Close Connection")
        status = find(app, "status bar")
        if not check(None not in (devices, open_button, close_button, status),
                     "the list, both buttons and the status line are there"):
            return
        controls = [devices, open_button, close_button, status]
        check(frame is not None and all(node.get_parent() == frame for node in controls),
              "the list, the buttons and the status line sit right under the window")
        under = [frame.get_child_at_index(i).get_role_name()
                 for i in range(frame.get_child_count())] if frame is not None else []
        check(under == ["list", "push button", "push button", "status bar"],
              f"nothing else is under the window: {under}")
        fillers = [node.get_role_name() for node in walk(app)
                   if node.get_role_name() in ("filler", "panel")]
        check(not fillers, f"no empty container is exposed: {fillers}")
        check(devices.get_name() == "", "the list has no spoken name (not its identifier)")
        spoken = {node.get_name() for node in walk(app)}
        check(not (spoken & IDENTIFIERS), f"no identifier is spoken: {spoken & IDENTIFIERS}")
        has_text = "Text" in status.get_interfaces()
        check(has_text, "the status line has a Text interface")
        check(has_text and Atspi.Text.get_text(status, 0, -1) == "Select a device.",
              "the status line's text is the page's")
        rows = {row.get_name(): row for row in walk(devices) if row.get_role_name() == "list item"}
        check("A phone with a very long name that is much wider than the list in the window, "
              "typing yp to show descenders" in rows, "a long name is spoken in full")

        # Select a phone: the status line tells its state.
        mark = len(heard)
        pixel = rows.get("Pixel 7")
        if not check(pixel is not None, "the row of Pixel 7 is there"):
            return
        Atspi.Action.do_action(pixel, 0)
        wait_for(lambda: heard_since(mark, "object:text-changed:insert", "status bar",
                                     data="[Pixel 7] Disconnected"),
                 "selecting Pixel 7 is announced: [Pixel 7] Disconnected")

        # Enter on the focused "Open Connection", then keypad Enter on "Close Connection", where
        # the focus has moved: each press is announced and the focus goes to the other button.
        Atspi.Component.grab_focus(open_button)
        wait_for(lambda: ("push button", "Open Connection") in focused_since(mark),
                 "Open Connection takes the focus")
        presses = ((X_RETURN, "Enter", "[Pixel 7] Connected", "Close Connection"),
                   (X_KP_ENTER, "keypad Enter", "[Pixel 7] Disconnected", "Open Connection"))
        for key, key_name, status_text, next_focus in presses:
            mark = len(heard)
            Atspi.generate_keyboard_event(key, None, Atspi.KeySynthType.SYM)
            wait_for(lambda: heard_since(mark, "object:text-changed:insert", "status bar",
                                         data=status_text),
                     f"{key_name} presses the focused button and it is announced: {status_text}")
            wait_for(lambda: ("push button", next_focus) in focused_since(mark),
                     f"the focus moves to {next_focus}")
            moves = focused_since(mark)
            check(all(role not in ("list", "list item") for role, _ in moves),
                  f"the focus never falls to the list: {moves}")
    finally:
        window.terminate()
        window.wait(timeout=DEADLINE_SECONDS)


if __name__ == "__main__":
    main(sys.argv[1:])
    print(f"screen-reader: {'all checks passed' if not failures else f'{len(failures)} failed'}")
    sys.exit(1 if failures else 0)
