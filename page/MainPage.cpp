#include "page/MainPage.h"

#include "page/markup/MainPageBindings.h"
#include "platform/foundation/Size.h"
#include "platform/ui/view_management/ApplicationView.h"

namespace Vantorel {

using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::ViewManagement::ApplicationViewWindowingMode;

namespace {
constexpr double kPreferredLaunchWidth = 320.0;
constexpr double kPreferredLaunchHeight = 280.0;
}  // namespace

MainPage::MainPage()
    : devices(Windows::Foundation::Collections::single_threaded_observable_vector<
              DeviceInformation>()) {
    InitializeComponent();
    ApplicationView::PreferredLaunchViewSize(Windows::Foundation::Size{
        static_cast<float>(kPreferredLaunchWidth), static_cast<float>(kPreferredLaunchHeight)});
    ApplicationView::PreferredLaunchWindowingMode(
        ApplicationViewWindowingMode::PreferredLaunchViewSize);
    const auto view = ApplicationView::GetForCurrentView();
    view->SetPreferredMinSize(ApplicationView::PreferredLaunchViewSize());
}

MainPage::~MainPage() = default;

}  // namespace Vantorel
