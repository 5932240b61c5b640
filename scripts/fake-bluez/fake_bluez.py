#!/usr/bin/python3
"""A fake BlueZ: python-dbusmock's bluez5 template on a bus, plus one verb for answers.

Run with Debian's /usr/bin/python3 (python3-dbusmock, python3-gi). It claims org.bluez on the
bus at --address (or on the system bus that DBUS_SYSTEM_BUS_ADDRESS names), prints "ready" on
standard output once it answers, and runs until it is terminated or the bus goes away.

Besides the template's verbs (org.bluez.Mock.AddAdapter, AddDevice, PairDevice, ...), the root
object offers

    org.bluez.Mock.SetProfileAnswer(o device, s error_name, s error_message, u delay_ms)

after which ConnectProfile on that device answers after delay_ms (scheduled on the main loop,
so the mock keeps serving meanwhile): with the error when error_name is not empty, otherwise
with success, marking the device Connected. DisconnectProfile answers at once, marking the
device disconnected. The calls are logged like any mocked call. And

    org.bluez.Mock.HoldAnswers(o device, s method)
    org.bluez.Mock.ReleaseAnswers(o device, s method)

make the answers to the device's ConnectProfile or DisconnectProfile wait, from then on, until
they are released; a release sends the waiting answers in the order of their calls, even when
the device has gone (and come back) since.

--examples adds an adapter and three paired phones that offer the Audio Source profile: one
that connects, one out of reach whose opening times out, one that refuses.
"""

import argparse
import os
import signal
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

import dbusmock
from dbusmock import mockobject
from dbusmock.templates import bluez5

DEVICE_IFACE = bluez5.DEVICE_IFACE

EXAMPLE_ADAPTER = 'hci0'
EXAMPLES = [
    # (address, alias, error name, error message, delay in ms)
    ('00:1A:7D:DA:71:01', 'Pixel 7', '', '', 300),
    ('00:1A:7D:DA:71:02', 'Phone out of reach', 'org.bluez.Error.Failed',
     'br-connection-page-timeout', 5000),
    ('00:1A:7D:DA:71:03', 'Phone that refuses', 'org.bluez.Error.Failed',
     'br-connection-refused', 200),
]


def set_connected(device, connected):
    device.props[DEVICE_IFACE]['Connected'] = dbus.Boolean(connected, variant_level=1)
    device.EmitSignal(dbus.PROPERTIES_IFACE, 'PropertiesChanged', 'sa{sv}as', [
        DEVICE_IFACE, {'Connected': dbus.Boolean(connected, variant_level=1)}, []])


class Answers:
    """What one device path's profile calls answer, and the answers held back for now. Kept by
    path, so answers held for a device that goes and comes back are still released."""

    def __init__(self):
        self.connect = ('', '', 0)  # error name, error message, delay in ms
        self.held = {}  # method -> answers waiting for their release, or absent

    def give(self, method, answer):
        if method in self.held:
            self.held[method].append(answer)
        else:
            answer()

    def release(self, method):
        for answer in self.held.pop(method, []):
            answer()


ANSWERS = {}


def answers_of(device_path):
    device_path = str(device_path)
    device = mockobject.objects[device_path]
    if not getattr(device, 'answers_profile_calls', False):
        install_profile_methods(device, device_path)
    return ANSWERS.setdefault(device_path, Answers())


def logged(device, method, uuid):
    device.log(f'{method} "{uuid}"')
    device.call_log.append((int(GLib.get_real_time() / 1e6), method, [dbus.String(uuid)]))
    device.MethodCalled(method, [dbus.String(uuid)])


def set_connected_while_present(device, device_path, connected):
    # An answer that comes after the device went changes nothing of what is on the bus.
    if mockobject.objects.get(device_path) is device:
        set_connected(device, connected)


def install_profile_methods(device, device_path):
    @dbus.service.method(DEVICE_IFACE, in_signature='s', out_signature='',
                         async_callbacks=('reply', 'fail'))
    def ConnectProfile(device, uuid, reply, fail):
        logged(device, 'ConnectProfile', uuid)
        answers = ANSWERS[device_path]
        error_name, error_message, delay_ms = answers.connect

        def answer():
            if error_name:
                fail(dbus.exceptions.DBusException(error_message, name=error_name))
            else:
                set_connected_while_present(device, device_path, True)
                reply()

        def due():
            answers.give('ConnectProfile', answer)
            return GLib.SOURCE_REMOVE

        GLib.timeout_add(delay_ms, due)

    @dbus.service.method(DEVICE_IFACE, in_signature='s', out_signature='',
                         async_callbacks=('reply', 'fail'))
    def DisconnectProfile(device, uuid, reply, fail):  # pylint: disable=unused-argument
        logged(device, 'DisconnectProfile', uuid)

        def answer():
            if device.props[DEVICE_IFACE].get('Connected'):
                set_connected_while_present(device, device_path, False)
            reply()

        ANSWERS[device_path].give('DisconnectProfile', answer)

    device.methods[DEVICE_IFACE]['ConnectProfile'] = ('s', '', '', ConnectProfile)
    device.methods[DEVICE_IFACE]['DisconnectProfile'] = ('s', '', '', DisconnectProfile)
    device.answers_profile_calls = True


def set_profile_answer(_root, device_path, error_name, error_message, delay_ms):
    answers_of(device_path).connect = (str(error_name), str(error_message), int(delay_ms))


def hold_answers(_root, device_path, method):
    answers_of(device_path).held.setdefault(str(method), [])


def release_answers(_root, device_path, method):
    ANSWERS.setdefault(str(device_path), Answers()).release(str(method))


def add_examples(root):
    root.AddAdapter(EXAMPLE_ADAPTER, 'Vantorel fake adapter')
    for address, alias, error_name, error_message, delay_ms in EXAMPLES:
        path = root.AddDevice(EXAMPLE_ADAPTER, address, alias)
        root.PairDevice(EXAMPLE_ADAPTER, address, bluez5.MOCK_PHONE_CLASS)
        set_profile_answer(root, path, error_name, error_message, delay_ms)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--address', help='the bus to serve on (default: the system bus)')
    parser.add_argument('--examples', action='store_true', help='add example phones')
    parser.add_argument('--log', default=os.devnull, help='where to log the calls')
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(args.address) if args.address else dbus.SystemBus()
    loop = GLib.MainLoop()
    bus.add_signal_receiver(loop.quit, signal_name='Disconnected',
                            path='/org/freedesktop/DBus/Local',
                            dbus_interface='org.freedesktop.DBus.Local')
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGINT, loop.quit)

    bus_name = dbus.service.BusName(bluez5.BUS_NAME, bus, allow_replacement=True,
                                    replace_existing=True, do_not_queue=True)
    root = mockobject.DBusMockObject(bus_name, bluez5.MAIN_OBJ,
                                     dbusmock.OBJECT_MANAGER_IFACE, {}, args.log, True)
    root.AddTemplate('bluez5', None)
    mockobject.objects[bluez5.MAIN_OBJ] = root
    root.AddMethod(bluez5.BLUEZ_MOCK_IFACE, 'SetProfileAnswer', 'ossu', '', set_profile_answer)
    root.AddMethod(bluez5.BLUEZ_MOCK_IFACE, 'HoldAnswers', 'os', '', hold_answers)
    root.AddMethod(bluez5.BLUEZ_MOCK_IFACE, 'ReleaseAnswers', 'os', '', release_answers)
    if args.examples:
        add_examples(root)

    print('ready', flush=True)
    loop.run()
    return 0


if __name__ == '__main__':
    sys.exit(main())
