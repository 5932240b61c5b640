// Connections of the simulated backend, seen through the public audio playback API: support,
// every way an operation finishes, raising at the call, closing, the call log, shutdown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/media/audio/AudioPlaybackConnection.h"
#include "support/ErrorRaisedBy.h"
#include "support/InstalledSimulatedBackend.h"
#include "support/UnhandledErrorRecorder.h"

using namespace Windows::Media::Audio;
using namespace Windows::Foundation;
using Backends::Simulated::Call;
using Backends::Simulated::CallRecord;
using Backends::Simulated::SimulatedDeviceBackend;
using Vantorel::Testing::InstalledSimulatedBackend;
using Vantorel::Testing::UnhandledErrorRecorder;
using Status = AudioPlaybackConnectionOpenResultStatus;
using State = AudioPlaybackConnectionState;
using Vantorel::Testing::CodeRaisedBy;

namespace {

// What a coroutine that awaited an operation saw: where it resumed, and how it ended.
struct Awaited {
    // Resume writes the fields under this lock on whichever thread finished the operation; the
    // tests read them after Drain or Stop has returned.
    std::mutex mutex;
    bool resumed = false;
    std::thread::id thread;
    // Starts as S_OK, the same value a success leaves, so it means nothing until resumed is true.
    HResult error = HResults::S_OK;
    // Stays empty for a start and for an opening that ended in an error; an opening that completed
    // fills it, even with a refusal such as DeniedBySystem.
    std::optional<Status> status;

    // Called as the last step of a coroutine, after its co_await, so the thread id taken here is
    // that of the resumption, not of the code that began the operation.
    void Resume(HResult code, std::optional<Status> result = std::nullopt) {
        std::lock_guard lock(mutex);
        resumed = true;
        thread = std::this_thread::get_id();
        error = code;
        status = result;
    }
};

// Awaited from the test thread, which has no dispatcher, so each resumes inline on the thread
// that finished the operation.
fire_and_forget AwaitStart(Ref<AudioPlaybackConnection> connection, std::shared_ptr<Awaited> out) {
    // The call stands outside the try, so out records just the outcome of the awaited operation;
    // an error raised by the call itself would not reach it. Both parameters are taken by value
    // because the coroutine frame must keep them alive after the caller has returned.
    auto action = connection->StartAsync();
    try {
        co_await action;
        out->Resume(HResults::S_OK);
    } catch (const Error& e) {
        out->Resume(e.code());
    }
}

// An opening can end badly in two ways, and they are recorded differently. One that completes with
// RequestTimedOut gives S_OK plus that status; one that fails or is cancelled throws from co_await
// and gives the error code with no status.
fire_and_forget AwaitOpen(Ref<AudioPlaybackConnection> connection, std::shared_ptr<Awaited> out) {
    auto operation = connection->OpenAsync();
    try {
        auto result = co_await operation;
        out->Resume(HResults::S_OK, result->Status());
    } catch (const Error& e) {
        out->Resume(e.code());
    }
}

// Gives each test a fresh backend with device "a" listed and no connection yet. TearDown stops the
// backend while the members still exist, so coroutines left waiting by a test are cancelled before
// anything they could report to is destroyed. A test may have called Stop itself, in which case
// this is a second call.
class ASimulatedConnection : public ::testing::Test {
  protected:
    // Adding a device leaves no entry in the call log, which is why the expected logs below begin
    // with TryCreate.
    void SetUp() override { sim->AddDevice(u"a", u"Phone A"); }
    void TearDown() override { sim->Stop(); }

    // A connection to the device whose start has completed and which is not yet opening.
    Ref<AudioPlaybackConnection> Started(const hstring& id = u"a") {
        // The id must already be listed, or supported some other way, since an unknown one gives a
        // null connection. No other start may be pending for the same device: CompleteStart
        // finishes the oldest one, which would then not be the one begun here.
        auto connection = AudioPlaybackConnection::TryCreateFromId(id);
        auto start = connection->StartAsync();
        sim->CompleteStart(id);
        // CompleteStart hands the completion to the backend's thread; the status is dependable
        // once Drain has waited for it.
        sim->Drain();
        EXPECT_EQ(start->Status(), AsyncStatus::Completed);
        return connection;
    }

    // Drops the operation returned by OpenAsync; the backend still holds it as pending, so
    // CompleteOpen finds it. The resulting state is not checked here but by the tests that use
    // this.
    Ref<AudioPlaybackConnection> Opened() {
        auto connection = Started();
        connection->OpenAsync();
        sim->CompleteOpen(u"a", Status::Success);
        sim->Drain();
        return connection;
    }

    // Declared before sim, so it is built first and destroyed last, and covers errors that surface
    // while the backend goes down.
    UnhandledErrorRecorder errors;
    InstalledSimulatedBackend sim;
};

// ---- Support ----

struct SupportCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // made of characters GoogleTest accepts there.
    const char* name;
    // Runs before the connection is requested, and is the sole source of knowledge about device
    // "x".
    std::function<void(SimulatedDeviceBackend&)> script;
    bool connects;
    // GoogleTest finds this by argument-dependent lookup; without it, a failure would print the
    // raw bytes of the struct.
    friend void PrintTo(const SupportCase& c, std::ostream* out) { *out << c.name; }
};

// Does not share the fixture above, whose device "a" is of no use here; each case installs its own
// empty backend.
class ASimulatedBackendSupport : public ::testing::TestWithParam<SupportCase> {};

TEST_P(ASimulatedBackendSupport, GivesAConnectionExactlyForSupportedDevices) {
    InstalledSimulatedBackend sim;
    GetParam().script(*sim);
    auto connection = AudioPlaybackConnection::TryCreateFromId(u"x");
    EXPECT_EQ(connection != nullptr, GetParam().connects);
    if (connection) {
        EXPECT_EQ(connection->DeviceId(), u"x");
    }
    // The count is one in both outcomes: a request that yields null is logged as well, and reading
    // DeviceId adds no entry.
    EXPECT_EQ(sim->Calls().size(), 1u);
    EXPECT_EQ(sim->Calls()[0].call, Call::TryCreate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ASimulatedBackendSupport,
    ::testing::Values(SupportCase{"AddedDevice", [](auto& s) { s.AddDevice(u"x", u"X"); }, true},
                      SupportCase{"RemovedDevice",
                                  [](auto& s) {
                                      // Removal takes the device off the list but leaves it
                                      // supported, so a connection can still be made from a
                                      // remembered id.
                                      s.AddDevice(u"x", u"X");
                                      s.RemoveDevice(u"x");
                                  },
                                  true},
                      SupportCase{"UnknownId", [](auto&) {}, false},
                      SupportCase{"UnknownIdMadeSupported",
                                  [](auto& s) { s.SetSupported(u"x", true); }, true},
                      SupportCase{"AddedDeviceMadeUnsupported",
                                  [](auto& s) {
                                      s.AddDevice(u"x", u"X");
                                      s.SetSupported(u"x", false);
                                  },
                                  false},
                      SupportCase{"UnsupportedBeforeItWasAdded",
                                  [](auto& s) {
                                      // The same two calls as in the case before, in reverse
                                      // order. Adding a device makes it supported by default, but
                                      // does not override an explicit false set earlier.
                                      s.SetSupported(u"x", false);
                                      s.AddDevice(u"x", u"X");
                                  },
                                  false}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- Finishing operations ----

struct FinishCase {
    const char* name;
    bool open;  // else start
    // Must finish exactly one operation of device "a", the one the test has begun.
    std::function<void(SimulatedDeviceBackend&)> finish;
    HResult error;
    std::optional<Status> status;
    // Closed for each start case, since completing a start does not open the connection; of the
    // openings, just the one with Status::Success leads to Opened.
    State stateAfter;
    friend void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.name; }
};

class ASimulatedOperation : public ASimulatedConnection,
                            public ::testing::WithParamInterface<FinishCase> {};

TEST_P(ASimulatedOperation, StaysPendingUntilTheTestFinishesItThenResumesOnTheBackendThread) {
    const FinishCase& c = GetParam();
    // An opening case begins from a completed start, so the operation under test is the sole one
    // pending; a start case needs an untouched connection.
    auto connection = c.open ? Started() : AudioPlaybackConnection::TryCreateFromId(u"a");
    auto awaited = std::make_shared<Awaited>();
    if (c.open)
        AwaitOpen(connection, awaited);
    else
        AwaitStart(connection, awaited);
    // Lets the backend's thread run out of work first. Without this, the next check could pass
    // merely because it came too early.
    sim->Drain();
    EXPECT_FALSE(awaited->resumed);
    EXPECT_EQ(c.open ? sim->PendingOpens(u"a") : sim->PendingStarts(u"a"), 1u);

    c.finish(*sim);
    sim->Drain();
    // Stops the test here on failure, because an Awaited that never resumed still holds S_OK and
    // no status, which is just what StartCompleted expects.
    ASSERT_TRUE(awaited->resumed);
    EXPECT_EQ(awaited->thread, sim->ThreadId());
    EXPECT_EQ(awaited->error, c.error);
    EXPECT_EQ(awaited->status, c.status);
    EXPECT_EQ(connection->State(), c.stateAfter);
    // Adds up both kinds, so finishing one operation must leave neither it nor a new one behind.
    EXPECT_EQ(sim->PendingOpens(u"a") + sim->PendingStarts(u"a"), 0u);
}

// Differs from ERROR_CANCELLED, so a failure and a cancellation cannot be mistaken for each other
// in the cases.
constexpr HResult kRefused = HResults::E_ACCESSDENIED;

INSTANTIATE_TEST_SUITE_P(
    Cases, ASimulatedOperation,
    ::testing::Values(FinishCase{"StartCompleted", false, [](auto& s) { s.CompleteStart(u"a"); },
                                 HResults::S_OK, std::nullopt, State::Closed},
                      FinishCase{"StartFailed", false, [](auto& s) { s.FailStart(u"a", kRefused); },
                                 kRefused, std::nullopt, State::Closed},
                      FinishCase{"StartCancelled", false, [](auto& s) { s.CancelStart(u"a"); },
                                 HResults::ERROR_CANCELLED, std::nullopt, State::Closed},
                      FinishCase{"OpenSucceeded", true,
                                 [](auto& s) { s.CompleteOpen(u"a", Status::Success); },
                                 HResults::S_OK, Status::Success, State::Opened},
                      FinishCase{"OpenTimedOut", true,
                                 [](auto& s) { s.CompleteOpen(u"a", Status::RequestTimedOut); },
                                 HResults::S_OK, Status::RequestTimedOut, State::Closed},
                      FinishCase{"OpenDenied", true,
                                 [](auto& s) { s.CompleteOpen(u"a", Status::DeniedBySystem); },
                                 HResults::S_OK, Status::DeniedBySystem, State::Closed},
                      FinishCase{"OpenUnknownFailure", true,
                                 [](auto& s) { s.CompleteOpen(u"a", Status::UnknownFailure); },
                                 HResults::S_OK, Status::UnknownFailure, State::Closed},
                      FinishCase{"OpenFailed", true, [](auto& s) { s.FailOpen(u"a", kRefused); },
                                 kRefused, std::nullopt, State::Closed},
                      FinishCase{"OpenCancelled", true, [](auto& s) { s.CancelOpen(u"a"); },
                                 HResults::ERROR_CANCELLED, std::nullopt, State::Closed}),
    [](const auto& test) { return std::string(test.param.name); });

// The queue belongs to the device, not to the connection: two connections share "a", and one
// FailStart ends the start that was begun first. The second stays at AsyncStatus::Started, meaning
// in progress, until TearDown cancels it.
TEST_F(ASimulatedConnection, FinishesTheOldestPendingOperationOfTheDeviceFirst) {
    auto first = AudioPlaybackConnection::TryCreateFromId(u"a");
    auto second = AudioPlaybackConnection::TryCreateFromId(u"a");
    auto firstStart = first->StartAsync();
    auto secondStart = second->StartAsync();
    sim->FailStart(u"a", kRefused);
    sim->Drain();
    EXPECT_EQ(firstStart->Status(), AsyncStatus::Error);
    EXPECT_EQ(secondStart->Status(), AsyncStatus::Started);
    EXPECT_EQ(sim->PendingStarts(u"a"), 1u);
}

// A mistake in a test's script shows up at once on the thread that made it, rather than as an
// operation that silently never ends. It applies equally to a device that was never added, such as
// "b".
TEST_F(ASimulatedConnection, RaisesALogicErrorWhenTheScriptFinishesAnOperationNotPending) {
    EXPECT_THROW(sim->CompleteStart(u"a"), std::logic_error);
    EXPECT_THROW(sim->CompleteOpen(u"a", Status::Success), std::logic_error);
    EXPECT_THROW(sim->CancelOpen(u"b"), std::logic_error);
}

// ---- Raising at the call ----

TEST_F(ASimulatedConnection, RaisesAtTheCallOnceWhenScriptedTo) {
    // The scripted error is used up by one call. The first StartAsync raises and leaves 0 pending;
    // the retry goes through and leaves 1, which is then completed so that an opening can be tried
    // the same way.
    auto connection = AudioPlaybackConnection::TryCreateFromId(u"a");
    sim->FailNextStartAtCall(u"a", kRefused);
    EXPECT_EQ(CodeRaisedBy([&] { connection->StartAsync(); }), kRefused);
    EXPECT_EQ(sim->PendingStarts(u"a"), 0u);
    auto retry = connection->StartAsync();
    EXPECT_EQ(sim->PendingStarts(u"a"), 1u);

    sim->CompleteStart(u"a");
    sim->Drain();
    sim->FailNextOpenAtCall(u"a", HResults::E_FAIL);
    EXPECT_EQ(CodeRaisedBy([&] { connection->OpenAsync(); }), HResults::E_FAIL);
    EXPECT_EQ(sim->PendingOpens(u"a"), 0u);
    // Calls that raised are logged like the others: two Start entries, one raised and one pending,
    // and an Open although nothing was left pending.
    const std::vector<CallRecord> expected{{Call::TryCreate, u"a", 1},
                                           {Call::Start, u"a", 1},
                                           {Call::Start, u"a", 1},
                                           {Call::Open, u"a", 1}};
    EXPECT_EQ(sim->Calls(), expected);
}

TEST_F(ASimulatedConnection, RaisesAtTheCallOnlyForTheScriptedDevice) {
    sim->AddDevice(u"b", u"B");
    // Stays unused to the end of the test; the start on "a" must not consume it.
    sim->FailNextStartAtCall(u"b", kRefused);
    auto connection = AudioPlaybackConnection::TryCreateFromId(u"a");
    EXPECT_NO_THROW(connection->StartAsync());
}

// ---- State and closing ----

TEST_F(ASimulatedConnection, IsOpenedFromASuccessfulOpeningUntilClosed) {
    auto connection = Opened();
    EXPECT_EQ(connection->State(), State::Opened);
    connection->Close();
    EXPECT_EQ(connection->State(), State::Closed);
    // The closed connection is still listed under its device, so its serial can be looked up after
    // Close.
    const auto serial = sim->ConnectionsOf(u"a").at(0);
    EXPECT_EQ(sim->CloseCount(serial), 1u);
    EXPECT_EQ(sim->StateOf(serial), State::Closed);
}

TEST_F(ASimulatedConnection, RaisesFromCloseWhileScriptedToAndStaysOpened) {
    auto connection = Opened();
    // Unlike the FailNext scripts, this one holds until StopFailingClose, hence the second Close
    // that must raise too.
    sim->FailClose(u"a", HResults::E_UNEXPECTED);
    EXPECT_EQ(CodeRaisedBy([&] { connection->Close(); }), HResults::E_UNEXPECTED);
    EXPECT_THROW(connection->Close(), Error);
    EXPECT_EQ(connection->State(), State::Opened);

    sim->StopFailingClose(u"a");
    connection->Close();
    EXPECT_EQ(connection->State(), State::Closed);
    // Attempts are counted, not successes: two that raised plus the one that closed make 3.
    EXPECT_EQ(sim->CloseCount(sim->ConnectionsOf(u"a").at(0)), 3u);
}

// ---- The call log ----

TEST_F(ASimulatedConnection, LogsEveryCallWithItsDeviceAndConnectionInOrder) {
    sim->AddDevice(u"b", u"B");
    // No connection comes of this, so the log gives it serial 0. Real connections are numbered
    // from 1 in order of creation, making "a" 1 and "b" 2.
    EXPECT_EQ(AudioPlaybackConnection::TryCreateFromId(u"unknown"), nullptr);
    auto a = AudioPlaybackConnection::TryCreateFromId(u"a");
    auto b = AudioPlaybackConnection::TryCreateFromId(u"b");
    b->StartAsync();
    a->StartAsync();
    sim->CompleteStart(u"a");
    sim->Drain();
    a->OpenAsync();
    // Called for its log entry alone; reading the state counts as a call.
    a->State();
    b->Close();

    const std::vector<CallRecord> expected{
        {Call::TryCreate, u"unknown", 0}, {Call::TryCreate, u"a", 1}, {Call::TryCreate, u"b", 2},
        {Call::Start, u"b", 2},           {Call::Start, u"a", 1},     {Call::Open, u"a", 1},
        {Call::State, u"a", 1},           {Call::Close, u"b", 2},
    };
    EXPECT_EQ(sim->Calls(), expected);
    EXPECT_EQ(sim->ConnectionsOf(u"a"), std::vector<Backends::Simulated::ConnectionSerial>{1});
    EXPECT_EQ(sim->CloseCount(1), 0u);
    EXPECT_EQ(sim->CloseCount(2), 1u);

    sim->ClearCalls();
    EXPECT_TRUE(sim->Calls().empty());
}

// ---- Auto-completion ----

TEST_F(ASimulatedConnection, CompletesEveryOperationUnscriptedInAutoCompleteMode) {
    // The status is the result given to openings; starts simply complete. No Complete call
    // follows, yet both operations below must finish.
    sim->SetAutoComplete(Status::Success);
    auto connection = AudioPlaybackConnection::TryCreateFromId(u"a");
    auto started = std::make_shared<Awaited>();
    AwaitStart(connection, started);
    sim->Drain();
    ASSERT_TRUE(started->resumed);

    auto opened = std::make_shared<Awaited>();
    AwaitOpen(connection, opened);
    sim->Drain();
    ASSERT_TRUE(opened->resumed);
    EXPECT_EQ(opened->status, Status::Success);
    EXPECT_EQ(connection->State(), State::Opened);

    // Returns to scripted mode, shown by the next start staying pending.
    sim->SetAutoComplete(std::nullopt);
    connection->StartAsync();
    EXPECT_EQ(sim->PendingStarts(u"a"), 1u);
}

// ---- Shutdown ----

TEST_F(ASimulatedConnection, CancelsPendingOperationsAtStopOnItsThread) {
    auto starting = AudioPlaybackConnection::TryCreateFromId(u"a");
    auto started = std::make_shared<Awaited>();
    AwaitStart(starting, started);
    // A second device is needed because "a" already has a pending start: Started on "a" would
    // complete that older one instead of its own.
    sim->AddDevice(u"b", u"B");
    auto opening = Started(u"b");
    auto opened = std::make_shared<Awaited>();
    AwaitOpen(opening, opened);
    // Read before Stop, so the comparison does not rest on what ThreadId gives once the backend
    // has stopped.
    const auto backendThread = sim->ThreadId();

    sim->Stop();
    // No Drain is needed: both coroutines must have resumed, with the cancellation, by the time
    // Stop returns.
    for (const auto& awaited : {started, opened}) {
        ASSERT_TRUE(awaited->resumed);
        EXPECT_EQ(awaited->error, HResults::ERROR_CANCELLED);
        EXPECT_EQ(awaited->thread, backendThread);
    }
    // A start after Stop does not raise or wait; its operation comes back already cancelled.
    EXPECT_EQ(starting->StartAsync()->Status(), AsyncStatus::Canceled);
}

TEST(ASimulatedConnectionOutlivingItsBackend, CancelsOperationsAndReadsClosed) {
    // Declared outside the block so that it outlives the backend, which goes away at the closing
    // brace.
    Ref<AudioPlaybackConnection> connection;
    {
        InstalledSimulatedBackend sim;
        sim->SetAutoComplete(Status::Success);
        sim->AddDevice(u"a", u"A");
        connection = AudioPlaybackConnection::TryCreateFromId(u"a");
        connection->StartAsync();
        connection->OpenAsync();
        sim->Drain();
        // Establishes that the connection really was open, so the Closed read after the block
        // shows the loss of the backend and not an opening that never happened.
        EXPECT_EQ(connection->State(), State::Opened);
    }
    EXPECT_EQ(connection->StartAsync()->Status(), AsyncStatus::Canceled);
    EXPECT_EQ(connection->OpenAsync()->Status(), AsyncStatus::Canceled);
    EXPECT_EQ(connection->State(), State::Closed);
    EXPECT_NO_THROW(connection->Close());
}

}  // namespace
