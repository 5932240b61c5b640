// The whole app, headless, over the fake BlueZ on a private bus: the test scripts BlueZ's
// devices and answers, acts as the user through the headless UI, and reads what the page shows
// and which calls reached BlueZ. The BlueZ backend has no drain of its own (its answers come
// from another process), so waits drain the UI thread until what the page shows holds, with a
// deadline.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "page/PageFixture.h"
#include "platform/backends/bluez/BluezDeviceBackend.h"
#include "platform/foundation/String.h"
#include "support/HeadlessApp.h"
#include "support/bluez/FakeBluez.h"
#include "support/bluez/MethodCallLog.h"
#include "support/bluez/PrivateBus.h"

namespace {

using namespace std::chrono_literals;
using Backends::Bluez::BluezDeviceBackend;
using Backends::Bluez::BluezTimeouts;
using Vantorel::Testing::ConnectedState;
using Vantorel::Testing::DisconnectedState;
using Vantorel::Testing::Display;
using Vantorel::Testing::ErrorState;
using Vantorel::Testing::FakeBluez;
using Vantorel::Testing::HeadlessApp;
using Vantorel::Testing::kAudioSourceUuid;
using Vantorel::Testing::MethodCallLog;
using Vantorel::Testing::PrivateBus;
using Windows::Foundation::hstring;
using Call = MethodCallLog::Call;

// Short, so that an opening that never hears back ends quickly.
BluezTimeouts TestTimeouts() {
    BluezTimeouts timeouts;
    timeouts.open = 1500ms;
    return timeouts;
}

class TheAppOverBluez : public testing::Test {
  protected:
    void SetUp() override { bluez.Start(); }
    void TearDown() override {
        if (app) {
            EXPECT_THAT(app->UnhandledErrors(), testing::IsEmpty());
        }
    }

    void StartApp() {
        HeadlessApp::Options options;
        options.deviceBackend = std::make_shared<BluezDeviceBackend>(TestTimeouts());
        app.emplace(std::move(options));
    }
    // A paired phone that offers the Audio Source profile, whose user has renamed it.
    std::string AddPhone(const std::string& address, const std::string& name,
                         const std::string& alias) {
        const std::string path = bluez.AddDevice(address, name);
        bluez.Pair(address);
        bluez.UpdateDevice(path, {{"Alias", sdbus::Variant(alias)}});
        return path;
    }

    // Drains the UI thread until `holds` is true; false when the deadline passes first.
    template <class Condition>
    bool Eventually(Condition holds, std::chrono::milliseconds timeout = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            app->Drain();
            if (holds())
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::yield();
        }
    }
    bool Shows(const Display& display) {
        return Eventually([&] { return app->ReadDisplay() == display; });
    }
    bool Lists(std::vector<hstring> rows) {
        std::sort(rows.begin(), rows.end());
        return Eventually([&] {
            auto shown = app->RowTexts();
            std::sort(shown.begin(), shown.end());
            return shown == rows;
        });
    }
    // The calls of `method` the app made on the device, each with its first argument.
    std::vector<std::string> CallsOf(const std::string& path, const std::string& method) {
        std::vector<std::string> arguments;
        for (const Call& call : calls.Calls())
            if (call.path == path && call.method == method)
                arguments.push_back(call.firstArgument);
        return arguments;
    }

    PrivateBus bus;
    FakeBluez bluez{bus};
    MethodCallLog calls{bus};
    // Destroyed first: the app closes and its backend stops before BlueZ and the bus go.
    std::optional<HeadlessApp> app;
};

TEST_F(TheAppOverBluez, ListsOpensClosesAndForgetsAPhone) {
    bluez.AddAdapter();
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel 7", "Kitchen phone");
    bluez.SetProfileAnswer(phone, "", "", 20ms);
    StartApp();

    ASSERT_TRUE(Lists({u"Kitchen phone"}));
    app->Select(0);
    ASSERT_TRUE(Shows(DisconnectedState(u"Kitchen phone")))
        << testing::PrintToString(app->ReadDisplay());

    ASSERT_TRUE(app->PressOpen());
    ASSERT_TRUE(Shows(ConnectedState(u"Kitchen phone")))
        << testing::PrintToString(app->ReadDisplay());
    EXPECT_EQ(CallsOf(phone, "ConnectProfile"), std::vector<std::string>{kAudioSourceUuid});

    ASSERT_TRUE(app->PressClose());
    EXPECT_TRUE(Shows(DisconnectedState(u"Kitchen phone")))
        << testing::PrintToString(app->ReadDisplay());
    EXPECT_TRUE(calls.WaitFor(phone, "DisconnectProfile"));
    EXPECT_EQ(CallsOf(phone, "DisconnectProfile"), std::vector<std::string>{kAudioSourceUuid});
    EXPECT_EQ(CallsOf(phone, "Disconnect"), std::vector<std::string>{});

    bluez.RemoveDevice(phone);
    EXPECT_TRUE(Lists({}));
}

TEST_F(TheAppOverBluez, ListsAPhoneThatIsPairedWhileItRuns) {
    bluez.AddAdapter();
    bluez.AddDevice("00:11:22:33:44:02", "Tablet");
    AddPhone("00:11:22:33:44:01", "Pixel 7", "Pixel 7");
    StartApp();
    // Listed once BlueZ's objects have been read; the unpaired tablet is not.
    ASSERT_TRUE(Lists({u"Pixel 7"}));

    bluez.Pair("00:11:22:33:44:02");

    EXPECT_TRUE(Lists({u"Pixel 7", u"Tablet"}));
}

TEST_F(TheAppOverBluez, NamesAPhoneWithoutAliasOrNameByItsAddress) {
    bluez.AddAdapter();
    bluez.AddDevice("00:11:22:33:44:03", "");
    bluez.Pair("00:11:22:33:44:03");
    StartApp();

    ASSERT_TRUE(Lists({u"00-11-22-33-44-03"}));
    app->Select(0);
    EXPECT_TRUE(Shows(DisconnectedState(u"00-11-22-33-44-03")))
        << testing::PrintToString(app->ReadDisplay());
}

struct FailureCase {
    const char* what;
    const char* errorName;  // empty: BlueZ never answers in time
    const char* errorMessage;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.what;
}

class AFailedOpeningOverBluez : public TheAppOverBluez,
                                public testing::WithParamInterface<FailureCase> {};

TEST_P(AFailedOpeningOverBluez, ShowsThatTheAttemptFailed) {
    bluez.AddAdapter();
    const auto phone = AddPhone("00:11:22:33:44:01", "Pixel 7", "Pixel 7");
    const bool answers = *GetParam().errorName != '\0';
    bluez.SetProfileAnswer(phone, GetParam().errorName, GetParam().errorMessage,
                           answers ? 20ms : 60s);
    StartApp();
    ASSERT_TRUE(Lists({u"Pixel 7"}));
    app->Select(0);

    ASSERT_TRUE(app->PressOpen());

    EXPECT_TRUE(Shows(ErrorState(u"Pixel 7", u"attempt failed")))
        << testing::PrintToString(app->ReadDisplay());
    EXPECT_EQ(CallsOf(phone, "ConnectProfile"), std::vector<std::string>{kAudioSourceUuid});
}

// One BlueZ answer for each status an opening can fail with.
INSTANTIATE_TEST_SUITE_P(
    BluezAnswers, AFailedOpeningOverBluez,
    testing::Values(FailureCase{"NoAnswerInTime", "", ""},
                    FailureCase{"PageTimeout", "org.bluez.Error.Failed",
                                "br-connection-page-timeout"},
                    FailureCase{"Refused", "org.bluez.Error.Failed", "br-connection-refused"},
                    FailureCase{"NotAuthorized", "org.bluez.Error.NotAuthorized", "Not Authorized"},
                    FailureCase{"InProgress", "org.bluez.Error.InProgress", "In Progress"}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.what); });

// The example phones the run script offers on a machine without Bluetooth.
class TheAppOverTheExampleBluez : public TheAppOverBluez {
  protected:
    void SetUp() override { bluez.Start(/*examples=*/true); }

    Display OpenedRow(std::int32_t row) {
        app->Select(row);
        EXPECT_TRUE(app->PressOpen());
        EXPECT_TRUE(Eventually([&] {
            const auto status = app->ReadDisplay().status;
            return status.ends_with(u"Connected") || status.ends_with(u"attempt failed");
        })) << testing::PrintToString(app->ReadDisplay());
        return app->ReadDisplay();
    }
};

TEST_F(TheAppOverTheExampleBluez, ConnectsOnePhoneAndFailsToOpenTheOthers) {
    StartApp();
    ASSERT_TRUE(Lists({u"Pixel 7", u"Phone out of reach", u"Phone that refuses"}));

    const auto rows = app->RowTexts();
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(rows.size()); ++row) {
        const hstring& name = rows[static_cast<std::size_t>(row)];
        EXPECT_EQ(OpenedRow(row),
                  name == u"Pixel 7" ? ConnectedState(name) : ErrorState(name, u"attempt failed"));
    }
}

}  // namespace
