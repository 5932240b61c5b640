/*
 * Turns a D-Bus error name and message into an open status by searching two tables in order. For
 * BlueZ's own errors a known reason inside the message wins; otherwise the whole name is looked
 * up, and what neither table knows is an unknown failure.
 */
#include "platform/backends/bluez/BluezOpenStatus.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Backends::Bluez {

using Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;

namespace {

// In kReasons the text must be lower case, because it is searched for in a lowered message; in
// kNames it must be the exact name.
struct Rule {
    std::string_view text;
    AudioPlaybackConnectionOpenResultStatus status;
};

constexpr auto kSuccess = AudioPlaybackConnectionOpenResultStatus::Success;
constexpr auto kTimedOut = AudioPlaybackConnectionOpenResultStatus::RequestTimedOut;
constexpr auto kDenied = AudioPlaybackConnectionOpenResultStatus::DeniedBySystem;

// Reasons in the message, matched without regard to case. BlueZ 5.66 and later write
// "br-connection-…" / "le-connection-…"; older releases wrote prose or strerror() text.
constexpr std::array kReasons{
    Rule{"connection-already-connected", kSuccess},
    Rule{"already connected", kSuccess},
    Rule{"connection-page-timeout", kTimedOut},
    Rule{"page timeout", kTimedOut},
    Rule{"host is down", kTimedOut},  // EHOSTDOWN: the page timed out
    Rule{"connection-timeout", kTimedOut},
    Rule{"connection timed out", kTimedOut},
    Rule{"connection-profile-unavailable", kDenied},  // also: no audio server registered a sink
    Rule{"protocol not available", kDenied},          // ENOPROTOOPT
    Rule{"connection-adapter-not-powered", kDenied},
    Rule{"not powered", kDenied},
    Rule{"connection-refused", kDenied},
    Rule{"connection refused", kDenied},
    Rule{"connection-not-supported", kDenied},
};

// Reached when the message settled nothing, and for errors from outside BlueZ, whose messages are
// not searched.
constexpr std::array kNames{
    Rule{"org.bluez.Error.AlreadyConnected", kSuccess},
    Rule{"org.freedesktop.DBus.Error.NoReply", kTimedOut},
    Rule{"org.freedesktop.DBus.Error.Timeout", kTimedOut},
    Rule{"org.freedesktop.DBus.Error.TimedOut", kTimedOut},
    Rule{"org.bluez.Error.NotReady", kDenied},
    Rule{"org.bluez.Error.NotAvailable", kDenied},
    Rule{"org.bluez.Error.NotSupported", kDenied},
    Rule{"org.bluez.Error.NotAuthorized", kDenied},
    Rule{"org.bluez.Error.NotPermitted", kDenied},
    Rule{"org.bluez.Error.AuthenticationRejected", kDenied},
    Rule{"org.freedesktop.DBus.Error.AccessDenied", kDenied},
    Rule{"org.freedesktop.DBus.Error.ServiceUnknown", kDenied},
};

std::string Lowered(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 could be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

AudioPlaybackConnectionOpenResultStatus OpenStatusFromBluezAnswer(std::string_view errorName,
                                                                  std::string_view errorMessage) {
    if (errorName.empty())
        return kSuccess;
    if (errorName.starts_with("org.bluez.Error.")) {
        const std::string message = Lowered(errorMessage);
        // The first rule found wins, so order matters if a message holds two reasons.
        // "br-connection-page-timeout" contains "connection-page-timeout" and gives
        // RequestTimedOut. NotReady with "Host is down" also gives RequestTimedOut, though the
        // name alone would give DeniedBySystem.
        for (const Rule& rule : kReasons)
            if (message.find(rule.text) != std::string::npos)
                return rule.status;
    }
    for (const Rule& rule : kNames)
        if (errorName == rule.text)
            return rule.status;
    return AudioPlaybackConnectionOpenResultStatus::UnknownFailure;
}

}  // namespace Backends::Bluez
