/*
 * Runs a whole app against HeadlessUi and checks what happens, in which order and on which thread.
 * The fixture installs the UI and device backends, then Start runs Application::Start on a starter
 * thread while the test thread drives the app through ui. App, content and device backend write
 * into one shared Trace, whose events the tests compare. Application::Start returns only once the
 * window closes, so the window must be closed before the starter thread can be joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/headless/HeadlessUi.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ObservableVector.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/view_management/ApplicationView.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/ApplicationHost.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/UserControl.h"
#include "support/ErrorRaisedBy.h"
#include "support/RecordingHandler.h"
#include "support/UnhandledErrorRecorder.h"

namespace Vantorel::Testing {
namespace {

using Backends::Headless::HeadlessUi;
using Windows::Foundation::Error;
using Windows::Foundation::make;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::UI::Xaml::Application;
using Windows::UI::Xaml::RoutedEventArgs;
using Windows::UI::Xaml::Window;
using LaunchArgs = Windows::ApplicationModel::Activation::LaunchActivatedEventArgs;
namespace Controls = Windows::UI::Xaml::Controls;
namespace HResults = Windows::Foundation::HResults;

// What the app and the platform around it did, in order, and on which thread.
struct Trace {
    // Guards events and threads. onLaunched is called without it, so tests set it before Start or
    // change it on the UI thread.
    std::mutex mutex;
    std::vector<std::string> events;
    // Grows in step with events: threads[i] is the thread that added events[i].
    std::vector<std::thread::id> threads;
    std::function<void(const Ref<LaunchArgs>&)> onLaunched;

    void Add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, so a caller can compare it without holding the lock.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class TraceApp final : public Application {
  public:
    explicit TraceApp(std::shared_ptr<Trace> trace) : trace_(std::move(trace)) {
        trace_->Add("app created");
    }
    ~TraceApp() override { trace_->Add("app released"); }

  protected:
    void OnLaunched(const Ref<LaunchArgs>& args) override {
        // Recorded before the hook runs, so the launch is in the trace even if the hook throws.
        // Arguments "first" with prelaunch give "launched 'first' as a prelaunch".
        trace_->Add("launched '" + Windows::Foundation::ToUtf8(args->Arguments()) + "'" +
                    (args->PrelaunchActivated() ? " as a prelaunch" : ""));
        if (trace_->onLaunched)
            trace_->onLaunched(args);
    }

  private:
    std::shared_ptr<Trace> trace_;
};

// Reports its own destruction. It holds the trace, and through ShowAtLaunch the trace's onLaunched
// holds it in turn, so that hook must be cleared before the content can be released.
class TraceContent final : public Controls::UserControl {
  public:
    explicit TraceContent(std::shared_ptr<Trace> trace) : trace_(std::move(trace)) {}
    ~TraceContent() override { trace_->Add("content released"); }

  private:
    std::shared_ptr<Trace> trace_;
};

// Offers no selector, watcher or connection; its use is to show when Stop is called.
class TraceDevices final : public Windows::Devices::Backend::IDeviceBackend {
  public:
    TraceDevices(std::shared_ptr<Trace> trace, std::shared_ptr<HeadlessUi> ui)
        : trace_(std::move(trace)), ui_(std::move(ui)) {}
    Windows::Foundation::hstring AudioPlaybackSelector() const override { return {}; }
    void StartWatcher(const Ref<Windows::Devices::Enumeration::DeviceWatcher>&) override {}
    std::shared_ptr<Windows::Media::Audio::Backend::IConnection> TryCreateConnection(
        const Windows::Foundation::hstring&) override {
        return nullptr;
    }
    void Stop() override {
        // The dispatcher is asked at the moment of the call, so the event text itself tells the
        // order of the two shutdowns.
        trace_->Add(ui_->Dispatcher()->IsShutDown() ? "devices stopped after the dispatcher"
                                                    : "devices stopped first");
    }

  private:
    std::shared_ptr<Trace> trace_;
    std::shared_ptr<HeadlessUi> ui_;
};

// A platform thread of the test's own for Drain: runs posted work in order and counts it.
class PartnerThread {
  public:
    PartnerThread() : thread_([this] { Loop(); }) {}
    ~PartnerThread() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock so that Loop can't miss it between its check and its wait. Loop
            // looks at this flag first, so an item already running finishes but queued ones are
            // dropped.
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        changed_.notify_all();
    }
    void Drain() const {
        std::unique_lock lock(mutex_);
        // An empty queue isn't enough: the last item has left it while it still runs, and may yet
        // hand work to another thread.
        changed_.wait(lock, [this] { return queue_.empty() && !running_; });
    }
    std::uint64_t WorkItemsRun() const {
        std::lock_guard lock(mutex_);
        return ran_;
    }

  private:
    void Loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            auto work = std::move(queue_.front());
            queue_.pop_front();
            running_ = true;
            // Work runs unlocked because it may call Post, which takes the same non-recursive
            // mutex.
            lock.unlock();
            work();
            lock.lock();
            running_ = false;
            // Counted in the same locked step that clears running_, so whoever sees the thread
            // idle also sees the full count.
            ++ran_;
            // Wakes Drain, which waits on the same condition variable as Loop.
            changed_.notify_all();
        }
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::uint64_t ran_ = 0;
    // Declared last because members are built in this order and Loop uses the others as soon as
    // the thread starts.
    std::thread thread_;
};

class AHeadlessApp : public ::testing::Test {
  protected:
    AHeadlessApp() {
        Windows::UI::Xaml::InstallUiBackend(ui);
        Windows::Devices::Backend::InstallDeviceBackend(std::make_shared<TraceDevices>(trace, ui));
    }
    ~AHeadlessApp() override {
        // Not joinable if the test never started the app or has already called CloseAndJoin.
        // Otherwise the thread must be joined here, since destroying a joinable std::thread ends
        // the program.
        if (starter_.joinable()) {
            ui->CloseWindow();
            starter_.join();
        }
        // The backends and the initial launch are process-wide, so they are reset for the next
        // test.
        Windows::UI::Xaml::InstallUiBackend(nullptr);
        Windows::Devices::Backend::InstallDeviceBackend(nullptr);
        Windows::UI::Xaml::SetInitialLaunchForHost(u"", false);
    }

    // Starts the app on a starting thread and returns once it is launched.
    void Start() {
        // Application::Start blocks until the window closes, so it gets a thread of its own.
        starter_ = std::thread([this] {
            Application::Start([this](const auto&) {
                trace->Add("callback");
                // The returned reference is dropped at once; the app lives on in the platform, as
                // its later launch and late "app released" show.
                make<TraceApp>(trace);
            });
            startReturned = true;
        });
        ASSERT_TRUE(ui->WaitUntilStarted());
    }
    void CloseAndJoin() {
        ui->CloseWindow();
        starter_.join();
    }
    // Only useful before the join; a joined thread gives the empty id.
    std::thread::id StarterId() const { return starter_.get_id(); }

    // Puts `content` into the window at the next launch.
    template <class T>
    Ref<T> ShowAtLaunch(Ref<T> content) {
        // The hook keeps a reference to the content and runs at every launch, not just the first.
        // Call this before Start, as the UI thread reads the hook.
        trace->onLaunched = [content](const Ref<LaunchArgs>&) {
            Window::Current()->Content(content);
            Window::Current()->Activate();
        };
        return content;
    }

    Vantorel::Testing::UnhandledErrorRecorder unhandled;
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    std::shared_ptr<HeadlessUi> ui = std::make_shared<HeadlessUi>();
    // Atomic because the starter thread writes it while the test thread reads it.
    std::atomic<bool> startReturned{false};

  private:
    std::thread starter_;
};

TEST_F(AHeadlessApp, RunsTheStartOnANewUiThreadAndReturnsFromStartOnlyOnceTheWindowCloses) {
    Start();
    // Lets pending UI work finish first, so that Start still blocking isn't just a matter of
    // timing.
    ui->Drain();
    EXPECT_FALSE(startReturned);
    EXPECT_EQ(trace->Events(),
              (std::vector<std::string>{"callback", "app created", "launched ''"}));
    // The first event is "callback", so this is the thread that ran the start callback. It must be
    // neither the test's thread nor the starter.
    const auto uiThread = trace->threads[0];
    EXPECT_NE(uiThread, std::this_thread::get_id());
    EXPECT_NE(uiThread, StarterId());
    EXPECT_EQ(ui->Invoke([] { return std::this_thread::get_id(); }), uiThread);
    CloseAndJoin();
    EXPECT_TRUE(startReturned);
}

TEST_F(AHeadlessApp, StopsTheDevicesAfterTheDispatcherThenReleasesTheTreeAndTheAppOnTheUiThread) {
    ShowAtLaunch(make<TraceContent>(trace));
    Start();
    ui->Invoke([&] { trace->onLaunched = nullptr; });  // the window alone holds the content now
    CloseAndJoin();
    EXPECT_EQ(trace->Events(), (std::vector<std::string>{"callback", "app created", "launched ''",
                                                         "devices stopped after the dispatcher",
                                                         "content released", "app released"}));
    // Covers all six events, so the device backend's Stop is also held to the UI thread.
    for (auto thread : trace->threads)
        EXPECT_EQ(thread, trace->threads[0]);
}

TEST_F(AHeadlessApp, LaunchesAsTheHostSaysThenAgainWhenTheSystemLaunchesIt) {
    // Must come before Start, which uses it for the first launch; later launches bring their own
    // arguments.
    Windows::UI::Xaml::SetInitialLaunchForHost(u"first", true);
    Start();
    ui->Launch(u"second", false);
    ui->Launch(u"", false);
    EXPECT_EQ(trace->Events(), (std::vector<std::string>{"callback", "app created",
                                                         "launched 'first' as a prelaunch",
                                                         "launched 'second'", "launched ''"}));
}

TEST_F(AHeadlessApp, RecordsTheViewPreferencesEachActivationApplies) {
    trace->onLaunched = [](const Ref<LaunchArgs>&) {
        using Windows::UI::ViewManagement::ApplicationView;
        ApplicationView::PreferredLaunchViewSize({320, 280});
        ApplicationView::GetForCurrentView()->SetPreferredMinSize({200, 100});
        Window::Current()->Activate();
    };
    Start();
    ui->Launch(u"", false);
    // The hook activates the window at the start and again at the second launch, which makes two.
    EXPECT_EQ(ui->ShowCount(), 2);
    ASSERT_TRUE(ui->LastShown().has_value());
    EXPECT_EQ(ui->LastShown()->preferredLaunchSize, (Windows::Foundation::Size{320, 280}));
    EXPECT_EQ(ui->LastShown()->preferredMinSize, (Windows::Foundation::Size{200, 100}));
}

TEST_F(AHeadlessApp, PressesAnEnabledButtonOnTheUiThreadAndRefusesADisabledOne) {
    auto button = ShowAtLaunch(make<Controls::Button>());
    Vantorel::Testing::RecordingHandler<const Ref<Object>&, const Ref<RoutedEventArgs>&> clicked;
    button->Click(clicked.Handler());
    Start();
    EXPECT_TRUE(ui->PressButton(button));
    // The app is running now, so the button is changed on the UI thread.
    ui->Invoke([&] { button->IsEnabled(false); });
    EXPECT_FALSE(ui->PressButton(button));
    // ASSERT, because the next line reads the first entry. The refused press must not have raised
    // a click.
    ASSERT_EQ(clicked.Count(), 1u);
    EXPECT_EQ(clicked.Threads()[0], trace->threads[0]);
}

TEST_F(AHeadlessApp, SendsAnErrorOfAClickHandlerToTheUnhandledErrorPath) {
    auto button = ShowAtLaunch(make<Controls::Button>());
    button->Click([](const Ref<Object>&, const Ref<RoutedEventArgs>&) {
        throw Error(HResults::E_ACCESSDENIED, "refused");
    });
    Start();
    // The press still counts as done: the handler's error goes to the recorder, not to the caller.
    EXPECT_TRUE(ui->PressButton(button));
    ASSERT_EQ(unhandled.Entries().size(), 1u);
    EXPECT_EQ(unhandled.Entries()[0].message, "refused");
}

TEST_F(AHeadlessApp, SelectsAndClearsAsAUserAndRefusesAnIndexOutOfRange) {
    auto list = ShowAtLaunch(make<Controls::ListView>());
    auto items = Windows::Foundation::Collections::single_threaded_observable_vector<
        Windows::Foundation::IStringValue>();
    items->Append(make<Windows::Foundation::IStringValue>(u"a"));
    items->Append(make<Windows::Foundation::IStringValue>(u"b"));
    list->ItemsSource(items);
    Vantorel::Testing::RecordingHandler<const Ref<Object>&,
                                        const Ref<Controls::SelectionChangedEventArgs>&>
        changed;
    list->SelectionChanged(changed.Handler());
    Start();

    EXPECT_TRUE(ui->Select(list, 1));
    EXPECT_EQ(ui->Invoke([&] { return list->SelectedIndex(); }), 1);
    EXPECT_TRUE(ui->ClearSelection(list));
    EXPECT_EQ(ui->Invoke([&] { return list->SelectedItem(); }), nullptr);
    // With two items the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(CodeRaisedBy([&] { ui->Select(list, 2); }), HResults::E_BOUNDS);
    // One change for selecting and one for clearing; the refused index raises none.
    EXPECT_EQ(changed.Count(), 2u);
}

TEST_F(AHeadlessApp, SuspendsTheAppAndGivesTheArgumentsItsHandlersSaw) {
    Start();
    ui->Invoke([] {
        Application::Current()->Suspending(
            [](const Ref<Object>&, const Ref<Windows::ApplicationModel::SuspendingEventArgs>& e) {
                // The deferral is taken and completed within the handler. A completed one still
                // counts as taken, hence 1 below.
                e->SuspendingOperation()->GetDeferral()->Complete();
            });
    });
    auto args = ui->Suspend();
    EXPECT_EQ(args->SuspendingOperation()->DeferralsTaken(), 1);
    EXPECT_TRUE(args->SuspendingOperation()->IsComplete());
}

TEST_F(AHeadlessApp, DrainsUntilTheUiThreadAndItsPartnerStopHandingEachOtherWork) {
    PartnerThread partner;
    // Both functions refer to the local partner, so they may be called only while it exists.
    ui->SetDrainPartner([&] { partner.Drain(); }, [&] { return partner.WorkItemsRun(); });
    Start();
    std::atomic<int> bounces{0};
    auto dispatcher = ui->Dispatcher();
    // Runs 1 to 19 each send the partner an item that queues the next run here; run 20 stops the
    // chain.
    std::function<void()> bounce = [&] {
        if (++bounces == 20)
            return;
        partner.Post(
            [&] { dispatcher->RunAsync(Windows::UI::Core::CoreDispatcherPriority::Low, bounce); });
    };
    dispatcher->RunAsync(Windows::UI::Core::CoreDispatcherPriority::Normal, bounce);
    // One call must outlast 20 runs here and 19 on the partner, though either queue can be empty
    // while the other thread is still working.
    ui->Drain();
    EXPECT_EQ(bounces, 20);
    // Closes the app while partner and bounce still exist; the fixture's destructor runs only
    // after these locals are gone.
    CloseAndJoin();
}

TEST_F(AHeadlessApp, RefusesAutomationOnceTheWindowHasClosed) {
    Start();
    CloseAndJoin();
    ui->CloseWindow();  // again: nothing happens
    // Once closed, a launch raises an error at the caller instead of waiting for a UI thread that
    // has ended.
    EXPECT_EQ(CodeRaisedBy([&] { ui->Launch(u"", false); }), HResults::RPC_E_DISCONNECTED);
}

TEST_F(AHeadlessApp, RaisesAnInvokedErrorAtTheCaller) {
    Start();
    // Unlike an error in a click handler, one thrown inside Invoke crosses back to the calling
    // thread with its message intact.
    const auto error = ErrorRaisedBy(
        [&] { ui->Invoke([] { throw Error(HResults::E_UNEXPECTED, "from the UI thread"); }); });
    EXPECT_STREQ(error.what(), "from the UI thread");
}

}  // namespace
}  // namespace Vantorel::Testing
