/*
 * Asks the bus daemon whether org.bluez has an owner, over a connection opened just for this call.
 */
#include "platform/host/BluezPresence.h"

#include <sdbus-c++/sdbus-c++.h>

namespace Vantorel::Host {

bool BluezIsOnSystemBus() {
    try {
        auto connection = sdbus::createSystemBusConnection();
        auto bus = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        bool hasOwner = false;
        bus->callMethod("NameHasOwner")
            .onInterface("org.freedesktop.DBus")
            .withArguments(std::string("org.bluez"))
            .storeResultsTo(hasOwner);
        return hasOwner;
    } catch (const sdbus::Error&) {
        // A failed connection and a failed call both count as absent, so callers need no error
        // handling.
        return false;
    }
}

}  // namespace Vantorel::Host
