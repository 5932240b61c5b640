// Launches and suspension as the system makes them, through the headless window's automation:
// the frame the application object puts in the window, the navigation to the page, the
// activation, and a suspension that changes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "page/MainPage.h"
#include "page/PageFixture.h"
#include "platform/foundation/Cast.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/Frame.h"

namespace Vantorel::Testing {
namespace {

using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using Windows::UI::Xaml::Window;
using Windows::UI::Xaml::Controls::Frame;

// What the window holds, read on the UI thread.
struct WindowState {
    Ref<Windows::UI::Xaml::UIElement> content;
    Ref<Frame> frame;
    Ref<Windows::Foundation::Object> page;
    std::size_t navigationFailedHandlers = 0;
    std::int32_t activations = 0;
};

// Takes the whole snapshot in one call on the UI thread, so its fields describe the same moment.
// The references in it keep the frame and page alive, which lets a test compare them with a later
// snapshot by identity.
WindowState ReadWindow(HeadlessApp& app) {
    return app.OnUi([] {
        WindowState state;
        const auto window = Window::Current();
        state.content = window->Content();
        state.frame = try_as<Frame>(state.content);
        // With no content, or content that is no Frame, the cast gives null; page and handler
        // count then keep their defaults, while the activation count is still read.
        if (state.frame) {
            state.page = state.frame->Content();
            state.navigationFailedHandlers = state.frame->NavigationFailedHandlerCount();
        }
        state.activations = window->ActivationCount();
        return state;
    });
}

HeadlessApp::Options Prelaunched() {
    HeadlessApp::Options options;
    options.prelaunch = true;
    return options;
}

class AFirstLaunch : public APage {};

TEST_F(AFirstLaunch, PutsOneFrameWithThePageInTheWindowAndActivatesIt) {
    const WindowState state = ReadWindow(app);
    ASSERT_TRUE(state.frame);
    EXPECT_TRUE(try_as<MainPage>(state.page));
    // The handler count belongs to the frame. The later tests expect 1 again after another launch,
    // so a launch that reuses the frame must not add a second handler.
    EXPECT_EQ(state.navigationFailedHandlers, 1u);
    EXPECT_EQ(state.activations, 1);
    EXPECT_EQ(app.Ui().ShowCount(), 1);
}

class ALaunchOfTheShownPage : public APage {};

TEST_F(ALaunchOfTheShownPage, OnlyActivatesTheWindowAgain) {
    Report(u"a", u"A");
    const WindowState before = ReadWindow(app);
    app.Ui().Launch(u"again", false);
    // Lets the work queued by the launch finish before the window is read again.
    app.Drain();
    const WindowState after = ReadWindow(app);
    EXPECT_EQ(after.frame, before.frame);
    EXPECT_EQ(after.page, before.page);
    EXPECT_EQ(after.navigationFailedHandlers, 1u);
    // One activation from the launch in the fixture and one from this launch make 2.
    EXPECT_EQ(after.activations, 2);
    EXPECT_THAT(app.RowTexts(), ::testing::ElementsAre(u"A"));
    // A rebuilt page would start a second watcher and lose the row reported above, so one selector
    // together with the row "A" shows that the old page lives on.
    EXPECT_EQ(devices().StartedWatcherSelectors().size(), 1u);
}

class APrelaunch : public PageFixture<> {
  public:
    // The prelaunch choice has to go in through the constructor, because the app has already been
    // launched when a test body begins.
    APrelaunch() : PageFixture(Prelaunched()) {}
};

TEST_F(APrelaunch, PutsAnEmptyFrameInTheWindowWithoutActivatingIt) {
    const WindowState state = ReadWindow(app);
    ASSERT_TRUE(state.frame);
    // The frame exists but nothing has been navigated to, and without a page no device watcher
    // runs either.
    EXPECT_FALSE(state.page);
    EXPECT_EQ(state.navigationFailedHandlers, 1u);
    EXPECT_EQ(state.activations, 0);
    EXPECT_EQ(app.Ui().ShowCount(), 0);
    EXPECT_TRUE(devices().StartedWatcherSelectors().empty());
}

TEST_F(APrelaunch, IsFollowedByALaunchThatShowsThePageInTheSameFrame) {
    const WindowState prelaunched = ReadWindow(app);
    app.Ui().Launch(u"", false);
    app.Drain();
    const WindowState launched = ReadWindow(app);
    EXPECT_EQ(launched.frame, prelaunched.frame);
    EXPECT_TRUE(try_as<MainPage>(launched.page));
    EXPECT_EQ(launched.navigationFailedHandlers, 1u);
    // The prelaunch added no activation, so this launch brings the count from 0 to 1.
    EXPECT_EQ(launched.activations, 1);
    Report(u"a", u"A");
    EXPECT_THAT(app.RowTexts(), ::testing::ElementsAre(u"A"));
}

TEST_F(APrelaunch, IsFollowedByAnotherPrelaunchThatChangesNothing) {
    const WindowState first = ReadWindow(app);
    app.Ui().Launch(u"", true);
    const WindowState second = ReadWindow(app);
    EXPECT_EQ(second.frame, first.frame);
    EXPECT_FALSE(second.page);
    EXPECT_EQ(second.navigationFailedHandlers, 1u);
    EXPECT_EQ(second.activations, 0);
}

TEST_F(APrelaunch, LeavesAWindowContentThatIsNoFrameToBeReplacedByTheNextLaunch) {
    // Puts a Grid where the prelaunch left its frame. The reference is handed back so that the
    // test can check below that this very object is gone from the window.
    const auto grid = app.OnUi([] {
        auto content = make<Windows::UI::Xaml::Controls::Grid>();
        Window::Current()->Content(content);
        return content;
    });
    app.Ui().Launch(u"", false);
    const WindowState launched = ReadWindow(app);
    ASSERT_TRUE(launched.frame);
    EXPECT_NE(launched.content, Ref<Windows::UI::Xaml::UIElement>(grid));
    EXPECT_TRUE(try_as<MainPage>(launched.page));
    EXPECT_EQ(launched.navigationFailedHandlers, 1u);
    EXPECT_EQ(launched.activations, 1);
}

class ASuspension : public APage {};

TEST_F(ASuspension, CompletesItsDeferralAndLeavesConnectionsOpen) {
    Report(u"a", u"A");
    Report(u"b", u"B");
    Connect(0, u"a");
    // Noted before the suspension, so that the state read later is that of this same connection
    // and not of a newer one to the same device.
    const ConnectionSerial opened = NewestConnectionOf(u"a");
    const Display before = app.ReadDisplay();
    // Drops the calls made while connecting; what is recorded from here on comes from the
    // suspension.
    devices().ClearCalls();

    const auto suspending = app.Ui().Suspend();
    app.Drain();
    const auto operation = suspending->SuspendingOperation();
    // One deferral taken and a complete operation together show that the handler gave its deferral
    // back.
    EXPECT_EQ(operation->DeferralsTaken(), 1);
    EXPECT_TRUE(operation->IsComplete());

    EXPECT_THAT(devices().Calls(), ::testing::IsEmpty());
    EXPECT_EQ(devices().StateOf(opened),
              Windows::Media::Audio::AudioPlaybackConnectionState::Opened);
    EXPECT_EQ(app.ReadDisplay(), before);
    EXPECT_THAT(app.RowTexts(), ::testing::ElementsAre(u"A", u"B"));
    // Resumed as it was: the device is still stored, and reports still arrive.
    app.Select(1);
    // Row 0 was already selected, so going to row 1 and back makes the page work out the display
    // for "A" anew instead of leaving the old text standing.
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    Report(u"c", u"C");
    EXPECT_THAT(app.RowTexts(), ::testing::ElementsAre(u"A", u"B", u"C"));
}

}  // namespace
}  // namespace Vantorel::Testing
