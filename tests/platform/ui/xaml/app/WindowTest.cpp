/*
 * Covers Window and ApplicationView: which thread sees a current window, the order in which
 * content is loaded, activation through the installed UI backend, and the size preferences kept
 * per view or for the process. The AWindow fixture supplies a dispatcher, a recording backend and
 * a window, and takes down the shared state after each test. Where a second thread is used, it is
 * joined before its result is compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/view_management/ApplicationView.h"
#include "platform/ui/xaml/UiBackend.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "support/ErrorRaisedBy.h"
#include "support/RecordingHandler.h"

namespace Vantorel::Testing {
namespace {

using Windows::Foundation::make;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::Xaml::RoutedEventArgs;
using Windows::UI::Xaml::Window;

// Opens no real window: Run returns at once without calling either function, and ShowWindow only
// notes which window asked.
class CountingBackend final : public Windows::UI::Xaml::IUiBackend {
  public:
    void Run(const std::function<void()>&, const std::function<void()>&) override {}
    void ShowWindow(Window& window) override { shown.push_back(&window); }
    // Plain pointers, held for comparison only; they do not keep a window alive.
    std::vector<Window*> shown;
};

class AWindow : public ::testing::Test {
  protected:
    // The backend member is already built here, although it is declared further down, because
    // members are initialised before the constructor's body runs.
    AWindow() { Windows::UI::Xaml::InstallUiBackend(backend); }
    ~AWindow() override {
        // The backend and the current window are set outside the fixture, so they must be cleared
        // here or the next test would start with them. The dispatcher is shut down last, while the
        // members still exist.
        Windows::UI::Xaml::InstallUiBackend(nullptr);
        Window::SetCurrent(nullptr);
        dispatcher->Shutdown();
    }
    Ref<Windows::UI::Core::CoreDispatcher> dispatcher =
        Windows::UI::Core::CoreDispatcher::CreateForCurrentThread();
    std::shared_ptr<CountingBackend> backend = std::make_shared<CountingBackend>();
    Ref<Window> window = make<Window>();
};

TEST_F(AWindow, IsCurrentOnlyOnTheThreadThatSetIt) {
    Window::SetCurrent(window);
    EXPECT_EQ(Window::Current(), window);
    // Starts out non-null, so the null found afterwards must have come from the other thread and
    // not from the variable's initial value.
    Ref<Window> elsewhere = window;
    std::thread([&] { elsewhere = Window::Current(); }).join();
    EXPECT_EQ(elsewhere, nullptr);
}

TEST_F(AWindow, LoadsTheContentItIsGivenParentsFirst) {
    auto grid = make<Windows::UI::Xaml::Controls::Grid>();
    auto text = make<Windows::UI::Xaml::Controls::TextBlock>();
    // The child is attached before the grid enters the window, so the single Content call below
    // loads them both and shows their order.
    grid->AppendChild(text);
    std::vector<std::string> order;
    grid->Loaded([&](const Ref<Object>&, const Ref<RoutedEventArgs>&) { order.push_back("grid"); });
    text->Loaded([&](const Ref<Object>&, const Ref<RoutedEventArgs>&) { order.push_back("text"); });
    window->Content(grid);
    EXPECT_EQ(window->Content(), Ref<Windows::UI::Xaml::UIElement>(grid));
    EXPECT_EQ(order, (std::vector<std::string>{"grid", "text"}));
}

TEST_F(AWindow, ShowsItselfThroughTheBackendAtEachActivation) {
    window->Activate();
    window->Activate();
    EXPECT_EQ(window->ActivationCount(), 2);
    // Two entries for the same window: the second activation goes to the backend again although
    // the window was shown before.
    EXPECT_EQ(backend->shown, (std::vector<Window*>{window.get(), window.get()}));
}

TEST(AnApplicationView, KeepsTheLaunchPreferencesForTheWholeProcess) {
    // Nothing puts these two values back, so they stay set for tests that run later in the same
    // process.
    ApplicationView::PreferredLaunchViewSize({320, 280});
    ApplicationView::PreferredLaunchWindowingMode(
        Windows::UI::ViewManagement::ApplicationViewWindowingMode::PreferredLaunchViewSize);
    Windows::Foundation::Size size;
    // Read on a new thread, where a value kept per thread would not be found.
    std::thread([&] { size = ApplicationView::PreferredLaunchViewSize(); }).join();
    EXPECT_EQ(size, (Windows::Foundation::Size{320, 280}));
    EXPECT_EQ(ApplicationView::PreferredLaunchWindowingMode(),
              Windows::UI::ViewManagement::ApplicationViewWindowingMode::PreferredLaunchViewSize);
}

TEST_F(AWindow, HasOneViewThatKeepsItsMinimumSize) {
    Window::SetCurrent(window);
    auto view = ApplicationView::GetForCurrentView();
    EXPECT_EQ(view->PreferredMinSize(), (Windows::Foundation::Size{0, 0}));
    view->SetPreferredMinSize({320, 280});
    // Asking again under the same current window gives the same object, so the size set above is
    // still there.
    EXPECT_EQ(ApplicationView::GetForCurrentView(), view);
    EXPECT_EQ(view->PreferredMinSize(), (Windows::Foundation::Size{320, 280}));
    // A different current window has a view of its own. The old view is still held by the
    // variable, so two live objects are compared.
    Window::SetCurrent(make<Window>());
    EXPECT_NE(ApplicationView::GetForCurrentView(), view);
}

// The new thread has set no current window, so there is no view to give and the call raises an
// error instead of returning null.
TEST(AnApplicationViewOffTheUiThread, IsRefused) {
    std::thread([] {
        EXPECT_EQ(CodeRaisedBy([&] { ApplicationView::GetForCurrentView(); }),
                  Windows::Foundation::HResults::RPC_E_WRONG_THREAD);
    }).join();
}

}  // namespace
}  // namespace Vantorel::Testing
