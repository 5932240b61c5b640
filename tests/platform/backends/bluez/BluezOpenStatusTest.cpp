/*
 * Checks how an error name and message from BlueZ, the bus or sd-bus turn into an open status.
 * Each row of kAnswers runs as a test of its own, so covering another answer takes a new row and
 * no new test body. The rows show that both strings count: org.bluez.Error.Failed alone leads to
 * each of the four statuses, depending on its message.
 */
#include "platform/backends/bluez/BluezOpenStatus.h"

#include <gtest/gtest.h>

namespace {

using Backends::Bluez::OpenStatusFromBluezAnswer;
using Status = Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;

struct Answer {
    const char* name;
    const char* message;
    Status expected;
};

// What BlueZ (old and new releases), the bus and sd-bus answer ConnectProfile with.
const Answer kAnswers[] = {
    {"", "", Status::Success},
    {"org.bluez.Error.AlreadyConnected", "Already Connected", Status::Success},
    {"org.bluez.Error.Failed", "br-connection-already-connected", Status::Success},
    {"org.bluez.Error.Failed", "br-connection-page-timeout", Status::RequestTimedOut},
    {"org.bluez.Error.Failed", "Page Timeout", Status::RequestTimedOut},
    {"org.bluez.Error.Failed", "Host is down", Status::RequestTimedOut},
    {"org.bluez.Error.Failed", "br-connection-timeout", Status::RequestTimedOut},
    {"org.bluez.Error.Failed", "le-connection-timeout", Status::RequestTimedOut},
    {"org.freedesktop.DBus.Error.NoReply", "Method call timed out", Status::RequestTimedOut},
    {"org.freedesktop.DBus.Error.Timeout", "", Status::RequestTimedOut},
    {"org.freedesktop.DBus.Error.TimedOut", "", Status::RequestTimedOut},
    {"org.bluez.Error.NotReady", "Resource Not Ready", Status::DeniedBySystem},
    {"org.bluez.Error.Failed", "br-connection-adapter-not-powered", Status::DeniedBySystem},
    {"org.bluez.Error.Failed", "br-connection-profile-unavailable", Status::DeniedBySystem},
    {"org.bluez.Error.NotAvailable", "br-connection-profile-unavailable", Status::DeniedBySystem},
    {"org.bluez.Error.Failed", "Protocol not available", Status::DeniedBySystem},
    {"org.bluez.Error.NotAvailable", "Operation currently not available", Status::DeniedBySystem},
    {"org.bluez.Error.Failed", "br-connection-refused", Status::DeniedBySystem},
    {"org.bluez.Error.Failed", "Connection refused (111)", Status::DeniedBySystem},
    {"org.bluez.Error.Failed", "br-connection-not-supported", Status::DeniedBySystem},
    {"org.bluez.Error.NotSupported", "Operation is not supported", Status::DeniedBySystem},
    {"org.bluez.Error.NotAuthorized", "Operation Not Authorized", Status::DeniedBySystem},
    {"org.freedesktop.DBus.Error.AccessDenied", "Rejected send message", Status::DeniedBySystem},
    {"org.freedesktop.DBus.Error.ServiceUnknown", "The name is not activatable",
     Status::DeniedBySystem},
    {"org.bluez.Error.InProgress", "In Progress", Status::UnknownFailure},
    {"org.bluez.Error.Failed", "br-connection-sdp-search", Status::UnknownFailure},
    {"org.bluez.Error.Failed", "", Status::UnknownFailure},
    {"org.freedesktop.DBus.Error.UnknownObject", "Unknown object", Status::UnknownFailure},
    // A reason is BlueZ's only when BlueZ says it.
    {"com.example.Error", "br-connection-page-timeout", Status::UnknownFailure},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Answer.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Answer& answer, std::ostream* out) {
    *out << '"' << answer.name << "\" \"" << answer.message << '"';
}

// Holds no state; it only gives TEST_P its parameter type.
class AnOpenStatusFromBluezAnswer : public testing::TestWithParam<Answer> {};

TEST_P(AnOpenStatusFromBluezAnswer, MapsTheErrorNameAndReason) {
    const Answer& answer = GetParam();
    EXPECT_EQ(OpenStatusFromBluezAnswer(answer.name, answer.message), answer.expected)
        << answer.name << " / " << answer.message;
}

// Without this line the rows would not run. The tests are numbered by position from 0, so a row
// inserted in the middle shifts the numbers of those after it; the streamed name and message
// identify a row regardless.
INSTANTIATE_TEST_SUITE_P(BluezAnswers, AnOpenStatusFromBluezAnswer, testing::ValuesIn(kAnswers));

}  // namespace
