#pragma once

namespace Vantorel::Host {

// Whether org.bluez has an owner on the system bus (DBUS_SYSTEM_BUS_ADDRESS is honoured). False
// when there is no system bus.
bool BluezIsOnSystemBus();

}  // namespace Vantorel::Host
