// Closing through the Close button: it acts on the selected device, closes a stored
// connection once and forgets it, and shows the disconnected state. Closing the window closes
// no connection: the phone goes on playing through this computer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "page/PageFixture.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AClosing : public APage {
  public:
    void SetUp() override {
        Report(u"a", u"A");
        Report(u"b", u"B");
    }

    // Leaves `selectedRow` selected with Close enabled by an opening of device "c" that ends
    // while the row is selected.
    void EnableCloseWith(std::int32_t selectedRow) {
        Report(u"c", u"C");
        app.Select(2);
        ASSERT_TRUE(app.PressOpen());
        app.Select(selectedRow);
        devices().CompleteStart(u"c");
        app.Drain();
        devices().CompleteOpen(u"c", OpenStatus::Success);
        app.Drain();
        ASSERT_TRUE(app.ReadDisplay().closeEnabled);
    }
};

TEST_F(AClosing, WithNothingSelectedChangesNothing) {
    Connect(0, u"a");
    app.ClearSelection();
    const Display before = app.ReadDisplay();
    devices().ClearCalls();
    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(app.ReadDisplay(), before);
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

TEST_F(AClosing, OfADeviceWithoutAStoredConnectionShowsItDisconnectedAndClosesNothing) {
    EnableCloseWith(1);
    devices().ClearCalls();
    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"B"));
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

TEST_F(AClosing, ClosesTheStoredConnectionOnceAndForgetsIt) {
    Connect(0, u"a");
    const ConnectionSerial opened = NewestConnectionOf(u"a");
    devices().ClearCalls();
    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"A"));
    EXPECT_THAT(devices().Calls(), ElementsAre(CallRecord{Call::Close, u"a", opened}));

    // Forgotten: a later Close for the device closes nothing and shows it disconnected again.
    EnableCloseWith(0);
    devices().ClearCalls();
    ASSERT_TRUE(app.PressClose());
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"A"));
    EXPECT_THAT(devices().Calls(), IsEmpty());
    EXPECT_EQ(devices().CloseCount(opened), 1u);
}

TEST_F(AClosing, OfTheWindowLeavesAnOpenedConnectionOpen) {
    Connect(0, u"a");
    const ConnectionSerial opened = NewestConnectionOf(u"a");
    devices().ClearCalls();
    app.Close();
    EXPECT_THAT(devices().Calls(), IsEmpty());
    EXPECT_EQ(devices().StateOf(opened),
              Windows::Media::Audio::AudioPlaybackConnectionState::Opened);
}

}  // namespace
}  // namespace Vantorel::Testing
