// Opening a connection through the Open button: what is shown, what is stored in the
// connection map (seen through later selections, closings and removals) and what is closed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Windows::Foundation::HResults::E_ACCESSDENIED;
using Windows::Foundation::HResults::E_FAIL;

class AnOpening : public APage {
  public:
    void SetUp() override {
        Report(u"a", u"A");
        Report(u"b", u"B");
    }

    // Whether the page holds a connection for the device in `row` (0 or 1): a stored device
    // shows connected on selection without a new connection being made.
    bool IsStored(std::int32_t row) {
        app.Select(1 - row);
        devices().ClearCalls();
        app.Select(row);
        return CallsOf(Call::TryCreate).empty();
    }
};

TEST_F(AnOpening, WithNothingSelectedMakesNoConnectionAndChangesNothing) {
    app.Select(0);
    app.ClearSelection();
    const Display before = app.ReadDisplay();
    devices().ClearCalls();
    ASSERT_TRUE(app.PressOpen());
    app.Drain();
    EXPECT_THAT(devices().Calls(), IsEmpty());
    EXPECT_EQ(app.ReadDisplay(), before);
}

TEST_F(AnOpening, ForADeviceWithoutAConnectionShowsNotSupportedAndCanBeTriedAgain) {
    app.Select(0);
    devices().SetSupported(u"a", false);
    devices().ClearCalls();
    ASSERT_TRUE(app.PressOpen());
    app.Drain();
    EXPECT_EQ(app.ReadDisplay(), ErrorState(u"A", u"device not supported"));
    EXPECT_THAT(devices().Calls(), ElementsAre(CallRecord{Call::TryCreate, u"a", 0}));

    devices().SetSupported(u"a", true);
    ASSERT_TRUE(app.PressOpen());
    EXPECT_EQ(app.ReadDisplay(), ConnectingState(u"A"));
}

TEST_F(AnOpening, ThatSucceedsStoresTheConnectionAndShowsConnected) {
    app.Select(0);
    devices().ClearCalls();
    ASSERT_TRUE(app.PressOpen());
    EXPECT_EQ(app.ReadDisplay(), ConnectingState(u"A"));
    const ConnectionSerial opened = NewestConnectionOf(u"a");
    devices().CompleteStart(u"a");
    app.Drain();
    EXPECT_EQ(app.ReadDisplay(), ConnectingState(u"A"));
    devices().CompleteOpen(u"a", OpenStatus::Success);
    app.Drain();

    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_THAT(devices().Calls(), ElementsAre(CallRecord{Call::TryCreate, u"a", opened},
                                               CallRecord{Call::Start, u"a", opened},
                                               CallRecord{Call::Open, u"a", opened}));
    EXPECT_TRUE(IsStored(0));
    EXPECT_EQ(devices().CloseCount(opened), 0u);
}

// Every way an opening can end other than with Success.
struct FailureCase {
    const char* name;
    std::function<void(Backends::Simulated::SimulatedDeviceBackend&)> beforePress;
    std::function<void(Backends::Simulated::SimulatedDeviceBackend&, HeadlessApp&)> afterPress;
};

void StartThen(Backends::Simulated::SimulatedDeviceBackend& devices, HeadlessApp& app) {
    devices.CompleteStart(u"a");
    app.Drain();
}

const FailureCase kFailures[] = {
    {"RequestTimedOut", nullptr,
     [](auto& d, auto& app) {
         StartThen(d, app);
         d.CompleteOpen(u"a", OpenStatus::RequestTimedOut);
     }},
    {"DeniedBySystem", nullptr,
     [](auto& d, auto& app) {
         StartThen(d, app);
         d.CompleteOpen(u"a", OpenStatus::DeniedBySystem);
     }},
    {"UnknownFailure", nullptr,
     [](auto& d, auto& app) {
         StartThen(d, app);
         d.CompleteOpen(u"a", OpenStatus::UnknownFailure);
     }},
    {"StartFails", nullptr, [](auto& d, auto&) { d.FailStart(u"a", E_FAIL); }},
    {"StartIsCancelled", nullptr, [](auto& d, auto&) { d.CancelStart(u"a"); }},
    {"StartRaisesAtTheCall", [](auto& d) { d.FailNextStartAtCall(u"a", E_ACCESSDENIED); }, nullptr},
    {"OpenFails", nullptr,
     [](auto& d, auto& app) {
         StartThen(d, app);
         d.FailOpen(u"a", E_FAIL);
     }},
    {"OpenIsCancelled", nullptr,
     [](auto& d, auto& app) {
         StartThen(d, app);
         d.CancelOpen(u"a");
     }},
    {"OpenRaisesAtTheCall", [](auto& d) { d.FailNextOpenAtCall(u"a", E_ACCESSDENIED); },
     [](auto& d, auto& app) { StartThen(d, app); }},
};

class AnOpeningThatFails : public PageFixture<::testing::TestWithParam<FailureCase>> {
  public:
    void SetUp() override {
        Report(u"a", u"A");
        Report(u"b", u"B");
    }

    // Selects the first device, presses Open and lets the case make the opening fail.
    void OpenAndFail() {
        app.Select(0);
        if (GetParam().beforePress)
            GetParam().beforePress(devices());
        ASSERT_TRUE(app.PressOpen());
        app.Drain();
        if (GetParam().afterPress)
            GetParam().afterPress(devices(), app);
        app.Drain();
    }
};

TEST_P(AnOpeningThatFails, ShowsAttemptFailedStoresNothingAndClosesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenAndFail());

    EXPECT_EQ(app.ReadDisplay(), ErrorState(u"A", u"attempt failed"));
    EXPECT_THAT(CallsOf(Call::Close), IsEmpty());
    // Not stored: selecting the device again asks for a new connection and shows it
    // disconnected.
    app.Select(1);
    devices().ClearCalls();
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"A"));
    EXPECT_EQ(CallsOf(Call::TryCreate).size(), 1u);
}

TEST_P(AnOpeningThatFails, LeavesOpenEnabledForAFreshAttempt) {
    ASSERT_NO_FATAL_FAILURE(OpenAndFail());
    const ConnectionSerial first = NewestConnectionOf(u"a");

    ASSERT_TRUE(app.PressOpen());
    devices().CompleteStart(u"a");
    app.Drain();
    devices().CompleteOpen(u"a", OpenStatus::Success);
    app.Drain();
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_NE(NewestConnectionOf(u"a"), first);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AnOpeningThatFails, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnOpening, ThatEndsAfterAnotherSelectionNamesItsOwnDeviceAndStoresUnderItsId) {
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    const ConnectionSerial openedA = NewestConnectionOf(u"a");
    app.Select(1);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"B"));
    devices().CompleteStart(u"a");
    app.Drain();
    devices().CompleteOpen(u"a", OpenStatus::Success);
    app.Drain();

    EXPECT_EQ(app.SelectedIndex(), 1);
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    // The enabled Close acts on the selected device, which holds nothing.
    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"B"));
    EXPECT_EQ(devices().CloseCount(openedA), 0u);
    devices().ClearCalls();
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

TEST_F(AnOpening, ThatFailsAfterAnotherSelectionNamesItsOwnDevice) {
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    app.Select(1);
    devices().FailStart(u"a", E_FAIL);
    app.Drain();
    EXPECT_EQ(app.SelectedIndex(), 1);
    EXPECT_EQ(app.ReadDisplay(), ErrorState(u"A", u"attempt failed"));
}

TEST_F(AnOpening, WhoseDeviceIsRemovedWhileItWaitsIsStoredAndShownConnectedAnyway) {
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    const ConnectionSerial opened = NewestConnectionOf(u"a");
    devices().RemoveDevice(u"a");
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"B"));
    devices().CompleteStart(u"a");
    app.Drain();
    devices().CompleteOpen(u"a", OpenStatus::Success);
    app.Drain();

    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_EQ(devices().CloseCount(opened), 0u);
    // Stored under its Id although unlisted: a later removal report closes it.
    devices().ReportRemoval(u"a");
    app.Drain();
    EXPECT_EQ(devices().CloseCount(opened), 1u);
}

// Two openings of one device in flight: the first to succeed stays stored; the later connection
// is released without being closed, and Connected is shown for it too.
TEST_F(AnOpening, OfADeviceAlreadyBeingOpenedKeepsTheFirstSuccessStored) {
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    const ConnectionSerial first = NewestConnectionOf(u"a");
    app.Select(1);
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    const ConnectionSerial second = NewestConnectionOf(u"a");
    ASSERT_NE(first, second);

    // The script finishes the oldest pending operation of a device: the first opening's.
    devices().CompleteStart(u"a");
    devices().CompleteStart(u"a");
    app.Drain();
    devices().CompleteOpen(u"a", OpenStatus::Success);
    app.Drain();
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    devices().CompleteOpen(u"a", OpenStatus::Success);
    app.Drain();
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_EQ(devices().CloseCount(first), 0u);
    EXPECT_EQ(devices().CloseCount(second), 0u);

    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(devices().CloseCount(first), 1u);
    EXPECT_EQ(devices().CloseCount(second), 0u);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"A"));
    // Nothing of the device is stored any more.
    EXPECT_FALSE(IsStored(0));
}

TEST_F(AnOpening, OfTwoDevicesStoresBothEachUnderItsOwnId) {
    Connect(0, u"a");
    const ConnectionSerial openedA = NewestConnectionOf(u"a");
    Connect(1, u"b");
    const ConnectionSerial openedB = NewestConnectionOf(u"b");

    devices().ClearCalls();
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    app.Select(1);
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"B"));
    EXPECT_THAT(devices().Calls(), IsEmpty());

    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(devices().CloseCount(openedB), 1u);
    EXPECT_EQ(devices().CloseCount(openedA), 0u);
}

}  // namespace
}  // namespace Vantorel::Testing
