/*
 * Runs the BlueZ device backend against a fake BlueZ on a private bus and checks both what it
 * reports and which profile calls it sends. The fixture starts the fake with one adapter; a test
 * adds phones, starts the backend with a watcher whose reports are logged, and then creates,
 * starts, opens and closes connections by the phone's object path. A second log records the method
 * calls that reach the fake. The backend works on a thread of its own, so tests wait for a report
 * or a call before they rely on it. Timeouts are read when the backend is built and must be
 * changed before that.
 */
#include "platform/backends/bluez/BluezDeviceBackend.h"

#include <gtest/gtest.h>

#include <future>

#include "platform/foundation/String.h"
#include "support/bluez/AsyncWait.h"
#include "support/bluez/FakeBluez.h"
#include "support/bluez/MethodCallLog.h"
#include "support/bluez/PrivateBus.h"
#include "support/bluez/StderrCapture.h"
#include "support/bluez/WatcherLog.h"

namespace {

using namespace std::chrono_literals;
using Backends::Bluez::BluezDeviceBackend;
using Backends::Bluez::BluezTimeouts;
using Vantorel::Testing::FakeBluez;
using Vantorel::Testing::FinishesWithin;
using Vantorel::Testing::kAudioSourceUuid;
using Vantorel::Testing::MethodCallLog;
using Vantorel::Testing::PrivateBus;
using Vantorel::Testing::StderrCapture;
using Vantorel::Testing::WatcherLog;
using Windows::Devices::Enumeration::DeviceWatcher;
using Windows::Foundation::FromUtf8;
using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Media::Audio::AudioPlaybackConnectionState;
using Status = Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;
using Report = WatcherLog::Report;

// Short, so that the opening that never hears back ends quickly.
BluezTimeouts TestTimeouts() {
    BluezTimeouts timeouts;
    timeouts.open = 1500ms;
    return timeouts;
}

// The first field tells an arrival (true) from a departure (false).
Report Added(const std::string& path, const std::string& name) {
    return {true, FromUtf8(path), FromUtf8(name)};
}
// A departure carries only the device's id, so the name is expected to be empty.
Report Removed(const std::string& path) {
    return {false, FromUtf8(path), {}};
}

class ABluezDeviceBackend : public testing::Test {
  protected:
    // The service and its adapter are on the bus before a test starts the backend. Only the test
    // at the end, which does not use this fixture, begins without them.
    void SetUp() override {
        bluez.Start();
        bluez.AddAdapter();
    }
    void TearDown() override {
        // The backend is null if a test ended before starting it. After a test that stopped it
        // itself, this is a second Stop on the same backend.
        if (backend)
            backend->Stop();
    }

    void StartBackend() {
        backend = std::make_unique<BluezDeviceBackend>(timeouts);
        watcher = make<DeviceWatcher>(backend->AudioPlaybackSelector());
        // The log is attached before the watcher starts, so that the first reports cannot slip
        // past it.
        log = std::make_unique<WatcherLog>(watcher);
        backend->StartWatcher(watcher);
    }
    // A paired phone that offers the Audio Source profile.
    std::string AddPhone(const std::string& address, const std::string& alias) {
        // The returned object path is also the device's id towards the backend. Adding the device
        // does not yet make it a match; pairing it does, so a backend that is already running
        // reports it only then.
        const std::string path = bluez.AddDevice(address, alias);
        bluez.Pair(address);
        return path;
    }
    // A connection to a listed phone, started.
    using ConnectionPtr = std::shared_ptr<Windows::Media::Audio::Backend::IConnection>;
    using OpeningPtr = Ref<Windows::Media::Audio::OpenResultOperation>;

    // Starts the backend, sees `phone` listed as its one device and starts a connection to it.
    void StartWithAStartedConnectionTo(const std::string& phone, ConnectionPtr& connection) {
        // The connection goes out through a parameter because ASSERT macros need a function
        // returning void. They leave only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        StartBackend();
        ASSERT_EQ(log->WaitFor(1).size(), 1u);
        connection = StartedConnection(phone);
        ASSERT_NE(connection, nullptr);
    }
    // Gives null when the id is not a matching device or the start does not finish in time. A
    // start that finished with an error throws from GetResults instead.
    ConnectionPtr StartedConnection(const std::string& path) {
        auto connection = backend->TryCreateConnection(FromUtf8(path));
        if (!connection)
            return nullptr;
        auto started = connection->StartAsync();
        if (!FinishesWithin(started))
            return nullptr;
        started->GetResults();
        return connection;
    }
    // The backend's thread takes up calls in their order: once a watcher started now has had
    // its first report, every call made before has been taken up there.
    void WaitUntilTheBackendHasTakenUpWhatWasAskedSoFar() {
        // At least one matching device must be listed when this is called; without one, the new
        // watcher would have no first report to wait for.
        auto later = make<DeviceWatcher>(backend->AudioPlaybackSelector());
        WatcherLog laterLog(later);
        backend->StartWatcher(later);
        ASSERT_FALSE(laterLog.WaitFor(1).empty());
    }
    // The profile calls that reached BlueZ on the device, in their order.
    std::vector<std::string> ProfileCallsOn(const std::string& path) {
        std::vector<std::string> methods;
        // Other methods and other devices are left out, so a test can compare the whole sequence,
        // for example ConnectProfile followed by DisconnectProfile.
        for (const auto& call : calls.Calls())
            if (call.path == path &&
                (call.method == "ConnectProfile" || call.method == "DisconnectProfile"))
                methods.push_back(call.method);
        return methods;
    }
    // Starts the backend and an opening of the phone whose ConnectProfile BlueZ has been sent
    // but answers only when the test releases it; no timer ends the opening meanwhile.
    void StartAnOpeningWithItsAnswerHeld(const std::string& phone, ConnectionPtr& connection,
                                         OpeningPtr& opening) {
        // An empty error name stands for success, so the held answer will be a good one once it is
        // released.
        bluez.SetProfileAnswer(phone, "", "", 0ms);
        bluez.HoldAnswers(phone, "ConnectProfile");
        // Set before the backend is built in the next line, since the backend is given the
        // timeouts in its constructor.
        timeouts.open = 10min;
        ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, connection));
        opening = connection->OpenAsync();
        // From here on the call is known to be under way, so what the test does next falls between
        // the request and its answer.
        ASSERT_TRUE(calls.WaitFor(phone, "ConnectProfile"));
    }
    // Waits for the opening to end and gives its status. An opening that ended with an error
    // instead of a status throws from GetResults.
    Status OpenedStatus(Windows::Media::Audio::Backend::IConnection& connection) {
        auto opening = connection.OpenAsync();
        EXPECT_TRUE(FinishesWithin(opening));
        return opening->GetResults()->Status();
    }

    // Members are destroyed in reverse order: the log, watcher and backend go first and the bus
    // last, after the fake and the call log that were built on it.
    PrivateBus bus;
    FakeBluez bluez{bus};
    MethodCallLog calls{bus};
    // A copy for each test, which a test may change until it starts the backend.
    BluezTimeouts timeouts = TestTimeouts();
    std::unique_ptr<BluezDeviceBackend> backend;
    Ref<DeviceWatcher> watcher;
    std::unique_ptr<WatcherLog> log;
};

// Of the four devices present at the start, only Pixel and Galaxy match: Stranger is not paired,
// and Headset is paired but its profile list lacks the Audio Source.
TEST_F(ABluezDeviceBackend, ReportsThePairedAudioSourcesPresentAtStart) {
    const auto pixel = AddPhone("00:11:22:33:44:01", "Pixel");
    bluez.AddDevice("00:11:22:33:44:02", "Stranger");  // not paired
    const auto headset = bluez.AddDevice("00:11:22:33:44:03", "Headset");
    bluez.Pair("00:11:22:33:44:03");
    bluez.UpdateDevice(headset, {{"UUIDs", sdbus::Variant(std::vector<std::string>{
                                               "0000110b-0000-1000-8000-00805f9b34fb"})}});
    const auto galaxy = AddPhone("00:11:22:33:44:04", "Galaxy");
    StartBackend();
    // Added after the start, so it has to come third, behind the two that were already there.
    const auto later = AddPhone("00:11:22:33:44:05", "Later");

    EXPECT_EQ(log->WaitFor(3), (std::vector<Report>{Added(pixel, "Pixel"), Added(galaxy, "Galaxy"),
                                                    Added(later, "Later")}));
}

TEST_F(ABluezDeviceBackend, ReportsADeviceWhenItIsPairedOrItsProfilesResolve) {
    StartBackend();
    const auto paired = bluez.AddDevice("00:11:22:33:44:01", "Paired later");
    const auto resolved = bluez.AddDevice("00:11:22:33:44:02", "Resolved later");
    // Paired but still without the profile, so nothing may be reported yet. If pairing alone were
    // enough, this device would come first in the log instead of second.
    bluez.UpdateDevice(resolved, {{"Paired", sdbus::Variant(true)}});
    bluez.Pair("00:11:22:33:44:01");
    // The wanted profile stands second in the list, so looking at the first entry alone would miss
    // it.
    bluez.UpdateDevice(resolved,
                       {{"UUIDs", sdbus::Variant(std::vector<std::string>{
                                      "00001112-0000-1000-8000-00805f9b34fb", kAudioSourceUuid})}});

    EXPECT_EQ(log->WaitFor(2), (std::vector<Report>{Added(paired, "Paired later"),
                                                    Added(resolved, "Resolved later")}));
}

// One way for a listed phone to stop being a match. The label also serves as the test's name; the
// function brings the change about on the fake.
struct Departure {
    const char* how;
    void (*make)(FakeBluez&, const std::string& path);
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const Departure& departure, std::ostream* out) {
    *out << departure.how;
}

class ADepartingDevice : public ABluezDeviceBackend,
                         public testing::WithParamInterface<Departure> {};

TEST_P(ADepartingDevice, IsReportedRemovedAndCannotBeConnected) {
    StartBackend();
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    ASSERT_EQ(log->WaitFor(1).size(), 1u);
    // Shows that a connection could be had before, so the null at the end is due to the departure.
    ASSERT_NE(backend->TryCreateConnection(FromUtf8(phone)), nullptr);

    GetParam().make(bluez, phone);

    // Waiting for the removal comes first, because the backend hears of the change on its own
    // thread and could still hand out a connection until then.
    EXPECT_EQ(log->WaitFor(2), (std::vector<Report>{Added(phone, "Pixel"), Removed(phone)}));
    EXPECT_EQ(backend->TryCreateConnection(FromUtf8(phone)), nullptr);
}

// The three ways are a lost pairing, a profile list without the Audio Source on a device that
// stays paired, and the device object itself being removed. All must look the same to the watcher.
INSTANTIATE_TEST_SUITE_P(
    Departures, ADepartingDevice,
    testing::Values(Departure{"Unpaired",
                              [](FakeBluez& fake, const std::string& path) {
                                  fake.UpdateDevice(path, {{"Paired", sdbus::Variant(false)}});
                              }},
                    Departure{"ProfileGone",
                              [](FakeBluez& fake, const std::string& path) {
                                  fake.UpdateDevice(
                                      path,
                                      {{"UUIDs", sdbus::Variant(std::vector<std::string>{
                                                     "00001112-0000-1000-8000-00805f9b34fb"})}});
                              }},
                    Departure{
                        "RemovedFromAdapter",
                        [](FakeBluez& fake, const std::string& path) { fake.RemoveDevice(path); }}),
    [](const testing::TestParamInfo<Departure>& p) { return std::string(p.param.how); });

TEST_F(ABluezDeviceBackend, PassesNamesOnExactlyWhateverTheyHold) {
    // Names are raw UTF-8 and must arrive without escaping, trimming or reordering. The one with
    // the override is split into two literals because the "e" that follows is a hex digit and
    // would otherwise be read as part of the escape before it.
    const std::vector<std::string> names = {
        "<Button Content=\"x\"/> & <b>bold</b>",
        "\xD9\x87\xD8\xA7\xD8\xAA\xD9\x81 \xD9\x85\xD8\xB1\xD9\x8A\xD9\x85",  // Arabic, right to
                                                                              // left
        "\xE2\x80\xAE"
        "enohp",                                                   // U+202E override
        "T\xC3\xA9l\xC3\xA9phone de Zo\xC3\xAB \xF0\x9F\x93\xB1",  // accents, emoji
        "  spaced  ",
    };
    std::vector<Report> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The index fills only the last digit, so the first name gets an address ending in 01.
        // This holds for up to nine names.
        const std::string address = "00:11:22:33:44:0" + std::to_string(i + 1);
        expected.push_back(Added(AddPhone(address, names[i]), names[i]));
    }
    // Started after all phones are there, so this also checks that devices present at the start
    // are reported in the order they were added.
    StartBackend();
    EXPECT_EQ(log->WaitFor(names.size()), expected);
}

TEST_F(ABluezDeviceBackend, GivesNoConnectionForAnIdThatIsNotAMatchingDevice) {
    const auto stranger = bluez.AddDevice("00:11:22:33:44:02", "Stranger");
    StartBackend();
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    // Once the phone is reported, the backend knows its devices, so the nulls below are not merely
    // an answer given too early.
    ASSERT_EQ(log->WaitFor(1).size(), 1u);

    // Three ids without a match: a device that exists but is not paired, a path that names no
    // device, and an empty string. The phone at the end shows that the backend does give
    // connections.
    EXPECT_EQ(backend->TryCreateConnection(FromUtf8(stranger)), nullptr);
    EXPECT_EQ(backend->TryCreateConnection(u"/org/bluez/hci0/dev_nobody"), nullptr);
    EXPECT_EQ(backend->TryCreateConnection(u""), nullptr);
    EXPECT_NE(backend->TryCreateConnection(FromUtf8(phone)), nullptr);
}

TEST_F(ABluezDeviceBackend, IgnoresSignalsFromAnyoneButBluez) {
    StartBackend();
    // The signal has the path, interface and name of a real one, and its device is paired and
    // offers the right profile. Only its sender differs, so only the sender can be the reason to
    // ignore it.
    auto impostor = sdbus::createObject(bluez.Client(), "/");
    impostor->emitSignal("InterfacesAdded")
        .onInterface("org.freedesktop.DBus.ObjectManager")
        .withArguments(
            sdbus::ObjectPath("/org/bluez/hci0/dev_FA_KE"),
            std::map<std::string, std::map<std::string, sdbus::Variant>>{
                {"org.bluez.Device1",
                 {{"Paired", sdbus::Variant(true)},
                  {"Alias", sdbus::Variant(std::string("Impostor"))},
                  {"UUIDs", sdbus::Variant(std::vector<std::string>{kAudioSourceUuid})}}}});
    // Added after the signal, so an accepted impostor would stand before the phone in the log.
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");

    EXPECT_EQ(log->WaitFor(1), (std::vector<Report>{Added(phone, "Pixel")}));
}

// An answer of BlueZ to ConnectProfile and the status it must lead to. An empty error name means
// that the call succeeds.
struct OpenCase {
    const char* what;
    const char* errorName;
    const char* errorMessage;
    Status expected;
};

void PrintTo(const OpenCase& open, std::ostream* out) {
    *out << open.what;
}

class AnOpening : public ABluezDeviceBackend, public testing::WithParamInterface<OpenCase> {};

TEST_P(AnOpening, ConnectsTheAudioSourceProfileAndReportsBluezAnswer) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    bluez.SetProfileAnswer(phone, GetParam().errorName, GetParam().errorMessage, 20ms);
    ConnectionPtr connection;
    ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, connection));

    EXPECT_EQ(OpenedStatus(*connection), GetParam().expected);
    // Exactly one call with the Audio Source profile is expected, so a silent second attempt after
    // a refusal would fail here.
    EXPECT_EQ(bluez.CallsOf(phone, "ConnectProfile"), std::vector<std::string>{kAudioSourceUuid});
    // Success is the only status that leaves the connection open; every other one must put it back
    // to closed.
    EXPECT_EQ(connection->State(), GetParam().expected == Status::Success
                                       ? AudioPlaybackConnectionState::Opened
                                       : AudioPlaybackConnectionState::Closed);
}

// The error name alone does not decide the status. "Failed" with the page-timeout message becomes
// RequestTimedOut, while "Failed" with the refused or profile-unavailable message becomes
// DeniedBySystem. AlreadyConnected is an error to BlueZ but counts as success here, since the link
// that was asked for exists.
INSTANTIATE_TEST_SUITE_P(
    BluezAnswers, AnOpening,
    testing::Values(OpenCase{"Connected", "", "", Status::Success},
                    OpenCase{"AlreadyConnected", "org.bluez.Error.AlreadyConnected",
                             "Already Connected", Status::Success},
                    OpenCase{"PageTimeout", "org.bluez.Error.Failed", "br-connection-page-timeout",
                             Status::RequestTimedOut},
                    OpenCase{"NotPowered", "org.bluez.Error.NotReady", "Resource Not Ready",
                             Status::DeniedBySystem},
                    OpenCase{"NoSinkEndpoint", "org.bluez.Error.Failed",
                             "br-connection-profile-unavailable", Status::DeniedBySystem},
                    OpenCase{"Refused", "org.bluez.Error.Failed", "br-connection-refused",
                             Status::DeniedBySystem},
                    OpenCase{"NotAuthorized", "org.bluez.Error.NotAuthorized", "Not Authorized",
                             Status::DeniedBySystem},
                    OpenCase{"InProgress", "org.bluez.Error.InProgress", "In Progress",
                             Status::UnknownFailure}),
    [](const testing::TestParamInfo<OpenCase>& p) { return std::string(p.param.what); });

TEST_F(ABluezDeviceBackend, ClosesByDisconnectingTheAudioSourceProfile) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    bluez.SetProfileAnswer(phone, "", "", 0ms);
    ConnectionPtr connection;
    ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, connection));
    ASSERT_EQ(OpenedStatus(*connection), Status::Success);

    connection->Close();

    // The state is closed as soon as Close returns, before the call to BlueZ is known to have gone
    // out.
    EXPECT_EQ(connection->State(), AudioPlaybackConnectionState::Closed);
    // Close does not wait for BlueZ, so the calls can be compared only after this one has arrived.
    ASSERT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));
    EXPECT_EQ(bluez.CallsOf(phone, "DisconnectProfile"),
              std::vector<std::string>{kAudioSourceUuid});
    // Only the one profile may be taken down. Disconnecting the whole device would also end
    // whatever else it is connected for.
    EXPECT_EQ(bluez.CallsOf(phone, "Disconnect"), std::vector<std::string>{});
    EXPECT_EQ(connection->State(), AudioPlaybackConnectionState::Closed);
}

TEST_F(ABluezDeviceBackend, LeavesNoLinkBehindWhenClosedWhileOpening) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    ConnectionPtr connection;
    OpeningPtr opening;
    ASSERT_NO_FATAL_FAILURE(StartAnOpeningWithItsAnswerHeld(phone, connection, opening));

    connection->Close();
    // Without this wait the answer could reach the backend before the close does, and the test
    // would then cover the plain closing of an open connection.
    ASSERT_NO_FATAL_FAILURE(WaitUntilTheBackendHasTakenUpWhatWasAskedSoFar());
    bluez.ReleaseAnswers(phone, "ConnectProfile");
    ASSERT_TRUE(FinishesWithin(opening));

    EXPECT_EQ(connection->State(), AudioPlaybackConnectionState::Closed);
    // The link that BlueZ set up after the close is taken down again.
    ASSERT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));
    // The disconnect has to follow the connect; sent earlier, it would find no link and the one
    // set up afterwards would stay.
    EXPECT_EQ(ProfileCallsOn(phone),
              (std::vector<std::string>{"ConnectProfile", "DisconnectProfile"}));
    EXPECT_FALSE(bluez.IsConnected(phone));
}

TEST_F(ABluezDeviceBackend, StillAsksForTheDisconnectOfACloseThatWaitsItsTurnWhenItStops) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    ConnectionPtr connection;
    OpeningPtr opening;
    ASSERT_NO_FATAL_FAILURE(StartAnOpeningWithItsAnswerHeld(phone, connection, opening));

    // The opening still has no answer, so the disconnect for this close is queued behind it when
    // Stop arrives.
    connection->Close();
    backend->Stop();

    EXPECT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));
    ASSERT_TRUE(FinishesWithin(opening));
    // The opening ends with an error rather than a status, because the backend stopped before an
    // answer came.
    EXPECT_THROW(opening->GetResults(), Windows::Foundation::Error);
    // Released only at the end, so the disconnect seen above went out while ConnectProfile was
    // still unanswered.
    bluez.ReleaseAnswers(phone, "ConnectProfile");
}

TEST_F(ABluezDeviceBackend, ReturnsFromCloseWhileBluezWithholdsItsAnswer) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    bluez.SetProfileAnswer(phone, "", "", 0ms);
    bluez.HoldAnswers(phone, "DisconnectProfile");
    timeouts.close = 10min;  // a Close that waited for the answer would miss the deadline
    ConnectionPtr connection;
    ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, connection));
    ASSERT_EQ(OpenedStatus(*connection), Status::Success);

    // Close runs on another thread so that, if it blocked, the test would notice after ten seconds
    // instead of standing still with it.
    auto closing = std::async(std::launch::async, [&] { connection->Close(); });
    const bool returned = closing.wait_for(10s) == std::future_status::ready;
    // Released before the checks: the future from std::async waits in its destructor until Close
    // has returned, so a blocked Close would otherwise hold up the end of the test.
    bluez.ReleaseAnswers(phone, "DisconnectProfile");

    EXPECT_TRUE(returned);
    EXPECT_EQ(connection->State(), AudioPlaybackConnectionState::Closed);
    EXPECT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));
}

TEST_F(ABluezDeviceBackend, NeverLetsTheDisconnectOfAClosedConnectionTakeDownALaterOpening) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    bluez.SetProfileAnswer(phone, "", "", 0ms);
    ConnectionPtr first;
    ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, first));
    ASSERT_EQ(OpenedStatus(*first), Status::Success);
    // Held only now, after the first connection is open, so that its disconnect stays unanswered
    // while the second opening is requested.
    bluez.HoldAnswers(phone, "DisconnectProfile");
    first->Close();
    ASSERT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));

    auto second = StartedConnection(phone);
    ASSERT_NE(second, nullptr);
    // Asked for while the old disconnect is still pending. It has to wait for that answer, or the
    // disconnect could hit the new link on the same phone.
    auto reopening = second->OpenAsync();
    bluez.ReleaseAnswers(phone, "DisconnectProfile");
    ASSERT_TRUE(FinishesWithin(reopening));
    ASSERT_EQ(reopening->GetResults()->Status(), Status::Success);
    // Once a device added after the release is reported, the backend has seen everything BlueZ
    // said about the phone before it.
    AddPhone("00:11:22:33:44:02", "Later");
    ASSERT_EQ(log->WaitFor(2).size(), 2u);

    EXPECT_EQ(second->State(), AudioPlaybackConnectionState::Opened);
    EXPECT_TRUE(bluez.IsConnected(phone));
    // The news about the new link concerns the same device, yet it must not bring the first
    // connection back to life.
    EXPECT_EQ(first->State(), AudioPlaybackConnectionState::Closed);
    // The second ConnectProfile stands behind the disconnect, which is the order that keeps the
    // later link up.
    EXPECT_EQ(ProfileCallsOn(phone),
              (std::vector<std::string>{"ConnectProfile", "DisconnectProfile", "ConnectProfile"}));
}

TEST_F(ABluezDeviceBackend, ForgetsADeviceThatGoesWhileALateAnswerToItsOpeningIsHandledSafely) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    ConnectionPtr connection;
    OpeningPtr opening;
    ASSERT_NO_FATAL_FAILURE(StartAnOpeningWithItsAnswerHeld(phone, connection, opening));

    // The phone goes and comes back at the same object path before BlueZ answers.
    bluez.RemoveDevice(phone);
    // The same path is essential here: the path alone then cannot tell the phone that went from
    // the one that came back.
    ASSERT_EQ(AddPhone("00:11:22:33:44:01", "Pixel"), phone);
    // The backend has seen the phone go and return before the answer is released, so that answer
    // arrives late for certain.
    ASSERT_EQ(log->WaitFor(3),
              (std::vector<Report>{Added(phone, "Pixel"), Removed(phone), Added(phone, "Pixel")}));
    bluez.SetProfileAnswer(phone, "", "", 0ms);
    bluez.ReleaseAnswers(phone, "ConnectProfile");
    ASSERT_TRUE(FinishesWithin(opening));

    // The answer spoke of the link of the phone that went.
    EXPECT_EQ(connection->State(), AudioPlaybackConnectionState::Closed);
    // The returned phone must be fully usable: the stale answer may neither open the old
    // connection nor stand in the way of a new one.
    auto again = StartedConnection(phone);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(OpenedStatus(*again), Status::Success);
    EXPECT_EQ(again->State(), AudioPlaybackConnectionState::Opened);
}

TEST_F(ABluezDeviceBackend, CancelsAnOpeningThatGetsNoAnswerInTime) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Out of reach");
    // The answer would take 60 seconds while the opening may take 1.5, so it is the backend's own
    // limit that ends it.
    bluez.SetProfileAnswer(phone, "", "", 60s);
    ConnectionPtr connection;
    ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, connection));

    EXPECT_EQ(OpenedStatus(*connection), Status::RequestTimedOut);
    // The attempt is still running in BlueZ when the limit passes, so the backend has to call it
    // off; otherwise a link could appear later that belongs to no connection.
    ASSERT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));
    EXPECT_EQ(bluez.CallsOf(phone, "DisconnectProfile"),
              std::vector<std::string>{kAudioSourceUuid});
    EXPECT_EQ(connection->State(), AudioPlaybackConnectionState::Closed);
}

TEST_F(ABluezDeviceBackend, FailsToStartWhenTheAdapterIsGone) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    StartBackend();
    ASSERT_EQ(log->WaitFor(1).size(), 1u);
    // Created while the adapter is still there, because the failure is expected from the start and
    // not from the creation.
    auto connection = backend->TryCreateConnection(FromUtf8(phone));
    ASSERT_NE(connection, nullptr);

    bluez.RemoveAdapter();  // the fake leaves the adapter's devices behind
    // A report that BlueZ sends later tells that the backend has seen the adapter go.
    bluez.AddAdapter("hci1");
    bluez.AddDevice("00:11:22:33:44:09", "Other", "hci1");
    bluez.Pair("00:11:22:33:44:09", "hci1");
    // The second entry is the new device on the other adapter. The phone itself has not been
    // reported as removed, so the start fails on account of the adapter.
    ASSERT_EQ(log->WaitFor(2).size(), 2u);
    auto started = connection->StartAsync();
    ASSERT_TRUE(FinishesWithin(started));
    EXPECT_THROW(started->GetResults(), Windows::Foundation::Error);
}

TEST_F(ABluezDeviceBackend, FollowsTheServiceVanishingAndComingBack) {
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel");
    bluez.SetProfileAnswer(phone, "", "", 60s);
    ConnectionPtr connection;
    ASSERT_NO_FATAL_FAILURE(StartWithAStartedConnectionTo(phone, connection));
    auto pending = connection->OpenAsync();
    // The request must have reached the fake before the service stops; the opening is then ended
    // by the loss of the service while it waits for an answer.
    ASSERT_TRUE(calls.WaitFor(phone, "ConnectProfile"));

    bluez.Stop();

    // The service sends no removal for each device when it vanishes, so the backend has to report
    // its listed devices as gone by itself.
    EXPECT_EQ(log->WaitFor(2), (std::vector<Report>{Added(phone, "Pixel"), Removed(phone)}));
    ASSERT_TRUE(FinishesWithin(pending));
    // An error and not a timeout status: losing the service ends the opening at once and does not
    // count as an answer from the phone.
    EXPECT_THROW(pending->GetResults(), Windows::Foundation::Error);
    EXPECT_EQ(backend->TryCreateConnection(FromUtf8(phone)), nullptr);
    auto started = connection->StartAsync();
    ASSERT_TRUE(FinishesWithin(started));
    EXPECT_THROW(started->GetResults(), Windows::Foundation::Error);
    connection->Close();  // a service that is gone counts as closed

    bluez.Start();
    bluez.AddAdapter();
    const auto again = AddPhone("00:11:22:33:44:01", "Pixel");
    // The same watcher goes on through the restart: its log holds the arrival, the departure and
    // the new arrival, without a new StartWatcher.
    EXPECT_EQ(log->WaitFor(3),
              (std::vector<Report>{Added(phone, "Pixel"), Removed(phone), Added(again, "Pixel")}));
}

// Needs a bus without the fake, so it does not use the fixture. It runs once with an empty bus and
// once with an address that leads nowhere; both must give the same single sentence.
TEST(ABluezDeviceBackendWithoutBluetooth, ListsNothingAndSaysWhyOnce) {
    const char* const kSentence = "no Bluetooth service (BlueZ) is running on the system bus";
    for (const bool withBus : {true, false}) {
        SCOPED_TRACE(withBus ? "a system bus without BlueZ" : "no system bus at all");
        PrivateBus bus;
        // Overwrites the address in the environment, so it must come after the bus is made and
        // before the backend is built and connects.
        if (!withBus)
            setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vantorel", 1);
        // Capturing begins before the backend exists, so the message cannot be written before
        // anyone reads it.
        StderrCapture stderrText;
        BluezDeviceBackend backend(TestTimeouts());
        auto watcher = make<DeviceWatcher>(backend.AudioPlaybackSelector());
        WatcherLog log(watcher);
        backend.StartWatcher(watcher);

        ASSERT_TRUE(stderrText.WaitFor(kSentence));
        EXPECT_EQ(backend.TryCreateConnection(u"/org/bluez/hci0/dev_00_11_22_33_44_01"), nullptr);
        // Stopped before the text is read, so the counts below also cover what the backend writes
        // while stopping.
        backend.Stop();
        EXPECT_TRUE(log.WaitFor(0).empty());
        const std::string text = stderrText.Text();
        // The first and the last occurrence are the same, so the sentence appears once. Were it
        // absent, both searches would give npos and agree too, which the wait above has already
        // ruled out.
        EXPECT_EQ(text.find(kSentence), text.rfind(kSentence));
        // A single line break means that nothing else was printed beside the sentence, such as a
        // second message from another step that failed.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    }
}

}  // namespace
