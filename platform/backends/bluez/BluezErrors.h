#pragma once

// The result codes and texts this backend fails calls with. The codes are the platform's own
// numbers for "the service is not running" and "the device is not available", so callers tell
// the two apart as they would on the platform the app was written for.

#include "platform/foundation/Error.h"

namespace Backends::Bluez {

inline constexpr Windows::Foundation::HResult kServiceNotActive =
    static_cast<Windows::Foundation::HResult>(0x80070426);
inline constexpr Windows::Foundation::HResult kDeviceNotAvailable =
    static_cast<Windows::Foundation::HResult>(0x800710DF);

inline constexpr const char* kServiceNotRunning = "The Bluetooth service is not running.";
inline constexpr const char* kBackendStopped = "The device backend has stopped.";

}  // namespace Backends::Bluez
