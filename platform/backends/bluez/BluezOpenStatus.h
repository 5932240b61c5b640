#pragma once

// BlueZ's answer to ConnectProfile, as an open result status. The one place where D-Bus error
// names and BlueZ's failure reasons are told apart.

#include <string_view>

#include "platform/media/audio/AudioPlaybackConnection.h"

namespace Backends::Bluez {

// An empty error name is a successful reply. BlueZ puts its reason for a failed connection in
// the error message ("br-connection-page-timeout"; older releases "Page Timeout" or the text of
// an errno), so the message decides before the name does.
Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus OpenStatusFromBluezAnswer(
    std::string_view errorName, std::string_view errorMessage);

// The error name this backend gives an opening whose answer did not come in time.
inline constexpr const char* kOwnTimeoutErrorName = "org.freedesktop.DBus.Error.Timeout";

}  // namespace Backends::Bluez
