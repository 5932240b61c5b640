// Discovery through the running page: the watcher's reports come from the backend's own thread
// and become rows on the UI thread, in report order, one row per report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TheDeviceList : public APage {};

TEST_F(TheDeviceList, AppendsReportsMadeWhileTheUiThreadIsBusyInReportOrder) {
    WithUiThreadBusy([&] {
        for (const char16_t* name : {u"One", u"Two", u"Three", u"Four", u"Five"})
            devices().AddDevice(hstring(u"id-") + name, name);
        // Every report's handler has returned although none of the appends could run yet: the
        // reporting thread does not wait for the UI thread.
        devices().Drain();
        EXPECT_TRUE(devices().IsIdle());
    });
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"One", u"Two", u"Three", u"Four", u"Five"));
}

TEST_F(TheDeviceList, GivesADeviceReportedTwiceTwoRows) {
    Report(u"same", u"First");
    Report(u"same", u"Second");
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"First", u"Second"));
}

TEST_F(TheDeviceList, PutsADeviceReportedAgainAfterItsRemovalAtTheEnd) {
    Report(u"a", u"A");
    Report(u"b", u"B");
    devices().RemoveDevice(u"a");
    app.Drain();
    Report(u"a", u"A");
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"B", u"A"));
}

TEST_F(TheDeviceList, AppendsWithoutTouchingTheSelectionTheDisplayOrTheConnections) {
    Report(u"a", u"A");
    Connect(0, u"a");
    const Display before = app.ReadDisplay();
    devices().ClearCalls();
    Report(u"b", u"B");
    EXPECT_EQ(app.SelectedIndex(), 0);
    EXPECT_EQ(app.ReadDisplay(), before);
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

TEST_F(TheDeviceList, WatchesWithOneWatcherOverThePlaybackSelector) {
    EXPECT_THAT(devices().StartedWatcherSelectors(),
                ElementsAre(hstring(Backends::Simulated::SimulatedDeviceBackend::kSelector)));
}

// Devices present when the app starts are reported the moment the watcher starts: both
// handlers are subscribed before Start.
class TheDeviceListAtStart : public APage {
  public:
    TheDeviceListAtStart()
        : APage(BeforeStart([](auto& devices) {
              devices.AddDevice(u"early-1", u"Early one");
              devices.AddDevice(u"early-2", u"Early two");
          })) {}
};

TEST_F(TheDeviceListAtStart, ShowsTheDevicesReportedAtOnceAfterStart) {
    app.Drain();
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"Early one", u"Early two"));
}

}  // namespace
}  // namespace Vantorel::Testing
