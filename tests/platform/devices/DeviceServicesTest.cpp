// The device services' own rules, whatever the backend: they need an installed backend, a
// watcher starts once, a handler's error stays out of the backend's thread.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/UnhandledError.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Devices::Enumeration;
using namespace Windows::Foundation;
using Vantorel::Testing::CodeRaisedBy;
using Windows::Devices::Backend::IDeviceBackend;
using Windows::Devices::Backend::InstallDeviceBackend;
using Windows::Media::Audio::AudioPlaybackConnection;

namespace {

// Reports on the calling thread, when told to; no connection for any device.
class StubBackend final : public IDeviceBackend {
  public:
    hstring AudioPlaybackSelector() const override { return u"stub-selector"; }
    // Keeps a strong reference to the watcher, so a test can compare it by identity and read its
    // selector after Start() has returned. Nothing is enumerated and no event is raised here; a
    // test raises events by calling the watcher's Report methods itself.
    void StartWatcher(const Ref<DeviceWatcher>& watcher) override {
        ++starts;
        started = watcher;
    }
    std::shared_ptr<Windows::Media::Audio::Backend::IConnection> TryCreateConnection(
        const hstring&) override {
        // TryCreateFromId is expected to hand this null on to its caller as "no connection",
        // without turning it into an error.
        return nullptr;
    }
    void Stop() override {}

    int starts = 0;
    Ref<DeviceWatcher> started;
};

class TheDeviceServices : public ::testing::Test {
  protected:
    // The backend is installed process-wide, so it has to be taken out again in TearDown, or a
    // later test would run against this one's stub. Each test gets a new fixture and with it a
    // stub whose count starts at 0.
    void SetUp() override { InstallDeviceBackend(backend); }
    void TearDown() override { InstallDeviceBackend(nullptr); }
    std::shared_ptr<StubBackend> backend = std::make_shared<StubBackend>();
};

TEST(TheDeviceServicesWithoutABackend, RaiseIllegalMethodCallAtEveryEntryPoint) {
    // The test uses no fixture, so it clears the backend itself and does not depend on which test
    // ran before it.
    InstallDeviceBackend(nullptr);
    const std::function<void()> calls[] = {
        [] { DeviceInformation::CreateWatcher(u"any"); },
        [] { AudioPlaybackConnection::GetDeviceSelector(); },
        [] { AudioPlaybackConnection::TryCreateFromId(u"a"); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(CodeRaisedBy(call), HResults::E_ILLEGAL_METHOD_CALL);
    }
}

TEST_F(TheDeviceServices, StartAWatcherOnceWithItsSelectorUnchanged) {
    auto watcher = DeviceInformation::CreateWatcher(AudioPlaybackConnection::GetDeviceSelector());
    // Creating a watcher must not reach the backend; Start() does.
    EXPECT_EQ(backend->starts, 0);
    watcher->Start();
    EXPECT_EQ(backend->started, watcher);
    EXPECT_EQ(backend->started->Selector(), u"stub-selector");
    // The second Start() is refused before it gets to the backend, which is why the count below is
    // still 1.
    EXPECT_EQ(CodeRaisedBy([&] { watcher->Start(); }), HResults::E_ILLEGAL_METHOD_CALL);
    EXPECT_EQ(backend->starts, 1);
}

TEST_F(TheDeviceServices, GiveNoConnectionWhenTheBackendHasNone) {
    EXPECT_EQ(AudioPlaybackConnection::TryCreateFromId(u"a"), nullptr);
}

TEST_F(TheDeviceServices, HandAHandlerErrorToTheUnhandledErrorPathNotToTheReportingBackend) {
    HResult reported = HResults::S_OK;
    // The sink writes to a local of this test, so the previous sink must be put back before the
    // test returns.
    auto previous =
        SetUnhandledErrorSink([&](HResult code, const std::string&) { reported = code; });
    auto watcher = DeviceInformation::CreateWatcher(u"any");
    int removedCalls = 0;
    watcher->Added([](const auto&, const auto&) { throw Error(HResults::E_BOUNDS, "added"); });
    watcher->Removed([&](const auto&, const auto&) { ++removedCalls; });

    // Added's handler throws E_BOUNDS while the test plays the backend's thread: the call returns
    // normally and the code turns up in the sink.
    EXPECT_NO_THROW(watcher->ReportAdded(make<DeviceInformation>(u"a", u"A")));
    EXPECT_EQ(reported, HResults::E_BOUNDS);
    // A failed Added handler must not stop the watcher from delivering later events.
    watcher->ReportRemoved(make<DeviceInformationUpdate>(u"a"));
    EXPECT_EQ(removedCalls, 1);
    SetUnhandledErrorSink(std::move(previous));
}

}  // namespace
