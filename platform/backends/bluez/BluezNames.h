#pragma once

// The D-Bus names this backend speaks to BlueZ and the bus with.

namespace Backends::Bluez {

inline constexpr const char* kBluezService = "org.bluez";
inline constexpr const char* kBluezRootPath = "/";
inline constexpr const char* kDeviceInterface = "org.bluez.Device1";
inline constexpr const char* kAdapterInterface = "org.bluez.Adapter1";

inline constexpr const char* kBusService = "org.freedesktop.DBus";
inline constexpr const char* kBusPath = "/org/freedesktop/DBus";
inline constexpr const char* kBusInterface = "org.freedesktop.DBus";
inline constexpr const char* kObjectManagerInterface = "org.freedesktop.DBus.ObjectManager";
inline constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// The A2DP Audio Source profile: the remote device plays, this computer is the sink.
inline constexpr const char* kAudioSourceUuid = "0000110a-0000-1000-8000-00805f9b34fb";

// What the selector names; a watcher created with any other selector reports nothing.
inline constexpr const char* kAudioSourceSelector =
    "bluez:paired;uuid=0000110a-0000-1000-8000-00805f9b34fb";

}  // namespace Backends::Bluez
