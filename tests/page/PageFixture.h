#pragma once

// The running headless app with the steps page tests share: report a device, connect one, read
// the backend's records. Every test ends with no error on the unhandled-error path unless it
// says it expects one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <latch>
#include <string>
#include <vector>

#include "platform/backends/simulated/SimulatedDeviceBackend.h"
#include "support/HeadlessApp.h"

namespace Vantorel::Testing {

using Backends::Simulated::Call;
using Backends::Simulated::CallRecord;
using Backends::Simulated::ConnectionSerial;
using OpenStatus = Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;
using Windows::Foundation::hstring;

inline Display ConnectedState(const hstring& name) {
    return {u"Open Connection", false, u"Close Connection", true, u"[" + name + u"] Connected"};
}
inline Display DisconnectedState(const hstring& name) {
    return {u"Open Connection", true, u"Close Connection", false, u"[" + name + u"] Disconnected"};
}
inline Display ConnectingState(const hstring& name) {
    return {u"Connecting...", false, u"Close Connection", false, u"[" + name + u"] Connecting..."};
}
inline Display ErrorState(const hstring& name, const hstring& reason) {
    return {u"Open Connection", true, u"Close Connection", false,
            u"[" + name + u"] Error: " + reason};
}

inline HeadlessApp::Options BeforeStart(
    std::function<void(Backends::Simulated::SimulatedDeviceBackend&)> script) {
    HeadlessApp::Options options;
    options.beforeStart = std::move(script);
    return options;
}

template <class Base = ::testing::Test>
class PageFixture : public Base {
  public:
    explicit PageFixture(HeadlessApp::Options options = {}) : app(std::move(options)) {}

    void TearDown() override {
        if (!expectUnhandledErrors) {
            EXPECT_THAT(app.UnhandledErrors(), ::testing::IsEmpty());
        }
    }

    Backends::Simulated::SimulatedDeviceBackend& devices() { return app.Devices(); }

    void Report(const hstring& id, const hstring& name) {
        devices().AddDevice(id, name);
        app.Drain();
    }

    // Selects the row, presses Open and lets the start and the open succeed.
    void Connect(std::int32_t row, const hstring& id) {
        app.Select(row);
        ASSERT_TRUE(app.PressOpen());
        devices().CompleteStart(id);
        app.Drain();
        devices().CompleteOpen(id, OpenStatus::Success);
        app.Drain();
    }

    ConnectionSerial NewestConnectionOf(const hstring& id) {
        const auto serials = devices().ConnectionsOf(id);
        return serials.empty() ? 0 : serials.back();
    }

    std::vector<CallRecord> CallsOf(Call kind) {
        std::vector<CallRecord> matching;
        for (const CallRecord& record : devices().Calls())
            if (record.call == kind)
                matching.push_back(record);
        return matching;
    }

    // Keeps the UI thread inside one posted item while `work` runs on the test thread.
    void WithUiThreadBusy(const std::function<void()>& work) {
        std::latch running(1);
        std::latch release(1);
        const auto dispatcher = app.Page()->Dispatcher();
        dispatcher->RunAsync(Windows::UI::Core::CoreDispatcherPriority::Normal, [&] {
            running.count_down();
            release.wait();
        });
        running.wait();
        work();
        release.count_down();
        app.Drain();
    }

    HeadlessApp app;
    bool expectUnhandledErrors = false;
};

using APage = PageFixture<>;

}  // namespace Vantorel::Testing
