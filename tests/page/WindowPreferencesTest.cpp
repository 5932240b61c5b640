// The window preferences the page sets when it is built, as the platform reads them back and
// as the window applied them when it was shown.

#include <gtest/gtest.h>

#include "page/PageFixture.h"
#include "platform/ui/view_management/ApplicationView.h"

namespace Vantorel::Testing {
namespace {

using Windows::Foundation::Size;
using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::ViewManagement::ApplicationViewWindowingMode;

class TheWindow : public APage {};

TEST_F(TheWindow, PrefersALaunchSizeOf320By280AndNoSmallerSize) {
    const auto [launchSize, mode, minSize] = app.OnUi([] {
        return std::tuple{ApplicationView::PreferredLaunchViewSize(),
                          ApplicationView::PreferredLaunchWindowingMode(),
                          ApplicationView::GetForCurrentView()->PreferredMinSize()};
    });
    EXPECT_EQ(launchSize, (Size{320, 280}));
    EXPECT_EQ(mode, ApplicationViewWindowingMode::PreferredLaunchViewSize);
    EXPECT_EQ(minSize, launchSize);
}

TEST_F(TheWindow, IsShownOnceWithThePreferencesInPlace) {
    EXPECT_EQ(app.Ui().ShowCount(), 1);
    const auto shown = app.Ui().LastShown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->preferredLaunchSize, (Size{320, 280}));
    EXPECT_EQ(shown->windowingMode, ApplicationViewWindowingMode::PreferredLaunchViewSize);
    EXPECT_EQ(shown->preferredMinSize, (Size{320, 280}));
}

}  // namespace
}  // namespace Vantorel::Testing
