// The selection check: a selected device shows whether it is connected, not supported or
// disconnected; clearing the selection shows nothing new.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ASelection : public APage {
  public:
    void SetUp() override {
        Report(u"a", u"A");
        Report(u"b", u"B");
    }
};

TEST_F(ASelection, ShowsAStoredDeviceConnectedWithoutAskingForAConnection) {
    Connect(0, u"a");
    app.Select(1);
    devices().ClearCalls();
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

TEST_F(ASelection, ShowsAnUnsupportedDeviceAsSuchEachTimeItIsSelected) {
    devices().SetSupported(u"b", false);
    for (int round = 0; round < 2; ++round) {
        app.Select(0);
        devices().ClearCalls();
        app.Select(1);
        EXPECT_EQ(app.ReadDisplay(), ErrorState(u"B", u"device not supported"));
        EXPECT_THAT(devices().Calls(), ElementsAre(CallRecord{Call::TryCreate, u"b", 0}));
    }
}

TEST_F(ASelection, ShowsASupportedDeviceDisconnectedAndNeitherStartsNorClosesItsProbe) {
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"A"));
    const ConnectionSerial probe = NewestConnectionOf(u"a");
    ASSERT_NE(probe, 0u);
    EXPECT_THAT(devices().Calls(), ElementsAre(CallRecord{Call::TryCreate, u"a", probe}));
    EXPECT_EQ(devices().CloseCount(probe), 0u);
    EXPECT_EQ(devices().PendingStarts(u"a"), 0u);
}

TEST_F(ASelection, ThatIsClearedChangesNothing) {
    for (const bool connected : {false, true}) {
        if (connected)
            Connect(0, u"a");
        else
            app.Select(0);
        const Display before = app.ReadDisplay();
        devices().ClearCalls();
        app.ClearSelection();
        EXPECT_EQ(app.SelectedIndex(), -1);
        EXPECT_EQ(app.ReadDisplay(), before);
        EXPECT_THAT(devices().Calls(), IsEmpty());
    }
}

TEST_F(ASelection, OfAnotherDeviceReplacesTheConnectingState) {
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    app.Select(1);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"B"));
}

TEST_F(ASelection, OfTheDeviceBeingOpenedShowsItDisconnected) {
    app.Select(0);
    ASSERT_TRUE(app.PressOpen());
    app.Select(1);
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"A"));
}

}  // namespace
}  // namespace Vantorel::Testing
