// The Qt user interface as the platform drives it: the window and the view's preferences, the
// dispatcher inside Qt's event loop, the end of the loop when the window closes, and a
// screenshot of the window for the test run's artefacts.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/qt/QtUi.h"
#include "platform/ui/view_management/ApplicationView.h"
#include "platform/ui/xaml/ElementObserver.h"
#include "support/ErrorRaisedBy.h"
#include "tests/platform/backends/qt/QtTestSupport.h"

namespace {

using Backends::Widgets::QtUi;
using Vantorel::Testing::CodeRaisedBy;
using Vantorel::Testing::MakeItem;
using Windows::Foundation::AsyncStatus;
using Windows::Foundation::IAsyncAction;
using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Foundation::Size;
using Windows::UI::Core::CoreDispatcher;
using Windows::UI::Core::CoreDispatcherPriority;
using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::ViewManagement::ApplicationViewWindowingMode;
using Windows::UI::Xaml::Window;

// The page's window preferences, set the way the page sets them.
void PreferLaunchSize(Size launch, Size minimum) {
    ApplicationView::PreferredLaunchViewSize(launch);
    ApplicationView::PreferredLaunchWindowingMode(
        ApplicationViewWindowingMode::PreferredLaunchViewSize);
    ApplicationView::GetForCurrentView()->SetPreferredMinSize(minimum);
}

struct SizeCase {
    const char* what;
    Size launch;
    Size minimum;
    friend void PrintTo(const SizeCase& size, std::ostream* os) { *os << size.what; }
};

class AQtWindow : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AQtWindow, OpensAtThePreferredLaunchSizeAndKeepsThePreferredMinimumSize) {
    Vantorel::Testing::UiThreadScope ui;
    auto tree = Vantorel::Testing::MakePageTree();
    ui.CurrentWindow().Content(tree.grid);
    PreferLaunchSize(GetParam().launch, GetParam().minimum);

    QtUi qt;
    qt.ShowWindow(ui.CurrentWindow());
    ui.Drain();

    QWidget* window = qt.WindowWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Vantorel");
    EXPECT_EQ(window->size(), QSize(static_cast<int>(GetParam().launch.Width),
                                    static_cast<int>(GetParam().launch.Height)));
    EXPECT_EQ(window->minimumSize(), QSize(static_cast<int>(GetParam().minimum.Width),
                                           static_cast<int>(GetParam().minimum.Height)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AQtWindow,
                         ::testing::Values(SizeCase{"ThePagesSize", {320, 280}, {320, 280}},
                                           SizeCase{"ALargerLaunchSize", {480, 360}, {200, 150}}),
                         [](const auto& param) { return std::string(param.param.what); });

// Run as Application::Start uses it: `start` makes the UI thread's dispatcher and window and
// activates it; `stop` shuts the dispatcher down.
class ARunningQtUi : public ::testing::Test {
  protected:
    ARunningQtUi() { Vantorel::Testing::TestApplication(); }

    void Start() {
        dispatcher_ = CoreDispatcher::CreateForCurrentThread();
        window_ = make<Window>();
        Window::SetCurrent(window_);
        window_->Content(tree_.grid);
        PreferLaunchSize({320, 280}, {320, 280});
        qt_.ShowWindow(*window_);
    }
    void Stop() {
        steps_.push_back("stop");
        dispatcher_->Shutdown();
        Window::SetCurrent(nullptr);
        CoreDispatcher::ClearForCurrentThread();
    }
    void Post(CoreDispatcherPriority priority, std::function<void()> work) {
        dispatcher_->RunAsync(priority, std::move(work));
    }
    void CloseWindow() { qt_.WindowWidget()->close(); }

    QtUi qt_;
    Vantorel::Testing::PageTree tree_;
    Ref<CoreDispatcher> dispatcher_;
    Ref<Window> window_;
    std::vector<std::string> steps_;
};

TEST_F(ARunningQtUi, RunsPostsInPriorityOrderInsideQtsLoopAndEndsWhenTheWindowCloses) {
    std::thread platformThread;
    qt_.Run(
        [&] {
            tree_ = Vantorel::Testing::MakePageTree();
            Start();
            // Posted before the loop runs: the dispatcher's order decides, not Qt's.
            Post(CoreDispatcherPriority::Low, [&] {
                steps_.push_back("low");
                // Once the queues have run dry, a platform thread's post wakes the idle loop:
                // nothing polls.
                platformThread = std::thread([&] {
                    Post(CoreDispatcherPriority::Normal, [&] {
                        steps_.push_back("from the platform thread");
                        CloseWindow();
                    });
                });
            });
            Post(CoreDispatcherPriority::Normal, [&] { steps_.push_back("normal"); });
            Post(CoreDispatcherPriority::High, [&] { steps_.push_back("high"); });
        },
        [&] { Stop(); });
    platformThread.join();

    EXPECT_EQ(steps_, (std::vector<std::string>{"high", "normal", "low", "from the platform thread",
                                                "stop"}));
    EXPECT_EQ(qt_.WindowWidget(), nullptr) << "the window goes with the loop";
    EXPECT_EQ(Windows::UI::Xaml::GetElementObserver(), nullptr);
}

TEST_F(ARunningQtUi, LetsAPlatformThreadPostWhileTheAppCloses) {
    std::thread reporter;
    Ref<IAsyncAction> refused;  // the reporter's until it is joined
    qt_.Run(
        [&] {
            tree_ = Vantorel::Testing::MakePageTree();
            Start();
            Post(CoreDispatcherPriority::Normal, [&] {
                reporter = std::thread([&, dispatcher = dispatcher_] {
                    // Posts until the dispatcher refuses a post, as a device backend's thread
                    // reports until it is stopped; it refuses every post once it is shut down.
                    for (;;) {
                        auto report = dispatcher->RunAsync(CoreDispatcherPriority::Normal,
                                                           [&] { tree_.status->Text(u"report"); });
                        if (report->Status() == AsyncStatus::Error) {
                            refused = report;
                            return;
                        }
                    }
                });
                CloseWindow();
            });
        },
        [&] {
            Stop();
            reporter.join();
        });

    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(CodeRaisedBy([&] { refused->GetResults(); }),
              Windows::Foundation::HResults::RPC_E_DISCONNECTED);
    EXPECT_EQ(qt_.WindowWidget(), nullptr);
}

// The window with a few devices, one selected, as a person sees it.
TEST(AQtWindowScreenshot, IsSavedAsAnArtefactOfTheTestRun) {
    Vantorel::Testing::UiThreadScope ui;
    auto tree = Vantorel::Testing::MakePageTree();
    ui.CurrentWindow().Content(tree.grid);
    PreferLaunchSize({320, 280}, {320, 280});
    QtUi qt;
    qt.ShowWindow(ui.CurrentWindow());
    for (const char16_t* name : {u"Pixel 8", u"Tom & Jerry's Tablet", u"<b>Phone</b>"})
        tree.items->Append(MakeItem(name));
    tree.list->Select(1);
    tree.status->Text(u"Connected");
    tree.close->IsEnabled(true);
    ui.Drain();

    const auto path = Vantorel::Testing::SaveScreenshot(*qt.WindowWidget(), "qt-window.png");
    ASSERT_FALSE(path.empty());
    const QImage saved(QString::fromStdString(path.string()));
    EXPECT_EQ(saved.size(), QSize(320, 280) * qt.WindowWidget()->devicePixelRatio());
}

}  // namespace
