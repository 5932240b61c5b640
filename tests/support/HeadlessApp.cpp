/*
 * Runs the real program on a starting thread and gives the test thread a synchronous way to drive
 * and read it. The constructor installs the backends and the launch, starts the thread and blocks
 * on the shared Outcome until the launch has run or the program has ended. From then on, page
 * reads go through OnUi, and user actions go through the headless UI and end in a drain. Close
 * joins the starting thread before the device backend is stopped, and the destructor uninstalls
 * both backends after that.
 */
#include "support/HeadlessApp.h"

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>

#include "app/Package.h"
#include "app/Start.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/ApplicationHost.h"
#include "platform/ui/xaml/UiBackend.h"
#include "platform/ui/xaml/Window.h"
#include "tests/support/FindNamed.h"

namespace Vantorel::Testing {

using Backends::Headless::HeadlessUi;
using Backends::Simulated::SimulatedDeviceBackend;
using Windows::Foundation::hstring;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison with it, for
// example {open "Open" enabled, close "Close" disabled, status "Ready"}.
void PrintTo(const Display& display, std::ostream* out) {
    using Windows::Foundation::ToUtf8;
    *out << "{open \"" << ToUtf8(display.openCaption) << "\" "
         << (display.openEnabled ? "enabled" : "disabled") << ", close \""
         << ToUtf8(display.closeCaption) << "\" " << (display.closeEnabled ? "enabled" : "disabled")
         << ", status \"" << ToUtf8(display.status) << "\"}";
}

// The starting thread's progress, shared with the UI backend's start.
struct HeadlessApp::Outcome {
    // Guards both flags and the error.
    std::mutex mutex;
    std::condition_variable changed;
    bool startRan = false;  // the UI thread has run the platform's start (app created, launched)
    bool returned = false;  // StartProgram has returned or raised
    std::exception_ptr error;

    void Mark(bool Outcome::*flag) {
        {
            // The flag changes under the mutex, so a waiter that has just found it false cannot
            // miss the notification.
            std::lock_guard lock(mutex);
            this->*flag = true;
        }
        changed.notify_all();
    }
};

namespace {

// The headless UI as installed: tells the host when the platform's start has run on the UI
// thread, so the host can wait for it even when the start never reaches the UI (a failed
// RoInitialize).
class ObservedUi final : public IUiBackend {
  public:
    ObservedUi(std::shared_ptr<HeadlessUi> ui, std::function<void()> startRan)
        : ui_(std::move(ui)), startRan_(std::move(startRan)) {}

    void Run(const std::function<void()>& start, const std::function<void()>& stop) override {
        ui_->Run(
            [&] {
                // The destructor notifies whether start() returns or throws, so a failing launch
                // also ends the constructor's wait.
                struct Notify {
                    const std::function<void()>& notify;
                    ~Notify() { notify(); }
                } notify{startRan_};
                start();
            },
            stop);
    }
    void ShowWindow(Window& window) override { ui_->ShowWindow(window); }

  private:
    std::shared_ptr<HeadlessUi> ui_;
    std::function<void()> startRan_;
};

// Content that unboxes to no string gives a marker text, so a test's comparison shows it.
hstring Caption(const Ref<Button>& button) {
    return Windows::Foundation::unbox_string(button->Content()).value_or(u"<not a string>");
}

}  // namespace

HeadlessApp::HeadlessApp(Options options)
    : ui_(std::make_shared<HeadlessUi>()), outcome_(std::make_shared<Outcome>()) {
    // In place before the thread starts, so errors raised during the launch are recorded too.
    if (options.recordUnhandledErrors)
        recorder_.emplace();
    if (options.deviceBackend) {
        backend_ = std::move(options.deviceBackend);
        ui_->SetDrainPartner(std::move(options.drainDevices),
                             std::move(options.deviceWorkItemsRun));
    } else {
        // Both pointers share one backend: devices_ keeps the concrete type for Devices(),
        // backend_ is what is installed and stopped.
        devices_ = std::make_shared<SimulatedDeviceBackend>();
        backend_ = devices_;
        ui_->SetDrainPartner(devices_);
    }
    Windows::Devices::Backend::InstallDeviceBackend(backend_);
    InstallUiBackend(std::make_shared<ObservedUi>(
        ui_, [outcome = outcome_] { outcome->Mark(&Outcome::startRan); }));
    RegisterPackageResources();
    SetInitialLaunchForHost(options.arguments, options.prelaunch);
    if (options.beforeStart && devices_)
        options.beforeStart(*devices_);

    // The thread captures copies, because it outlives the constructor and its `options` parameter.
    starting_ = std::thread([outcome = outcome_, onStartingThread = options.onStartingThread] {
        try {
            if (onStartingThread)
                onStartingThread();
            std::string program = "vantorel";
            char* argv[] = {program.data(), nullptr};
            StartProgram(1, argv);
        } catch (...) {
            // An exception leaving a thread's function would terminate the process. The error is
            // stored before `returned` is set, so whoever sees StartReturned() true also finds the
            // error. The lock ends with this block, before Mark takes the same mutex.
            std::lock_guard lock(outcome->mutex);
            outcome->error = std::current_exception();
        }
        outcome->Mark(&Outcome::returned);
    });

    bool startRan = false;
    {
        std::unique_lock lock(outcome_->mutex);
        // Either flag ends the wait. If onStartingThread throws, only `returned` is set, startRan
        // stays false and WaitUntilStarted is skipped.
        outcome_->changed.wait(lock, [&] { return outcome_->startRan || outcome_->returned; });
        startRan = outcome_->startRan;
    }
    if (startRan)
        ui_->WaitUntilStarted();
}

// Close comes first, so the program's thread has ended before the backends are uninstalled. The
// launch is reset so that the next app does not inherit its arguments.
HeadlessApp::~HeadlessApp() {
    Close();
    InstallUiBackend(nullptr);
    Windows::Devices::Backend::InstallDeviceBackend(nullptr);
    SetInitialLaunchForHost({}, false);
}

void HeadlessApp::Close() {
    if (closed_)
        return;
    // Keeps the destructor from joining a second time after an explicit Close; joining an already
    // joined thread throws.
    closed_ = true;
    if (ui_->Dispatcher() && !StartReturned())
        ui_->CloseWindow();
    starting_.join();
    backend_->Stop();
}

bool HeadlessApp::StartReturned() const {
    std::lock_guard lock(outcome_->mutex);
    return outcome_->returned;
}

std::exception_ptr HeadlessApp::StartError() const {
    std::lock_guard lock(outcome_->mutex);
    return outcome_->error;
}

// OnUi passes lambdas that capture its locals by reference and reads the result right afterwards,
// so the work must have finished when this returns.
void HeadlessApp::InvokeOnUi(const std::function<void()>& work) {
    ui_->Invoke(work);
}

void HeadlessApp::Drain() {
    ui_->Drain();
}

// Null when there is no window, its content is no Frame, or the frame shows no Page. Inside the
// class, Page names this method, hence Controls::Page in the body.
Ref<Page> HeadlessApp::Page() {
    return OnUi([]() -> Ref<Controls::Page> {
        auto window = Window::Current();
        auto frame = window ? try_as<Frame>(window->Content()) : nullptr;
        return frame ? try_as<Controls::Page>(frame->Content()) : nullptr;
    });
}

// Raises on the test thread, after the search on the UI thread has ended. An element with the
// right name but another type is passed over and counts as not found.
template <class T>
Ref<T> HeadlessApp::Named(const char16_t* name) {
    auto found = OnUi([&] {
        auto window = Window::Current();
        return FindNamed<T>(window ? window->Content() : nullptr, name);
    });
    if (!found)
        throw std::logic_error("the window shows no element " + Windows::Foundation::ToUtf8(name) +
                               " of the expected type");
    return found;
}

Ref<Grid> HeadlessApp::MainGrid() {
    return Named<Grid>(u"MainGrid");
}
Ref<ListView> HeadlessApp::DeviceList() {
    return Named<ListView>(u"DeviceListView");
}
Ref<Button> HeadlessApp::OpenButton() {
    return Named<Button>(u"OpenAudioPlaybackConnectionButtonButton");
}
Ref<Button> HeadlessApp::CloseButton() {
    return Named<Button>(u"CloseAudioPlaybackConnectionButtonButton");
}
Ref<TextBlock> HeadlessApp::StatusText() {
    return Named<TextBlock>(u"ConnectionState");
}

Display HeadlessApp::ReadDisplay() {
    const auto open = OpenButton();
    const auto close = CloseButton();
    const auto status = StatusText();
    // All five values are read in one piece of UI work, so no other UI work can change the page
    // between them.
    return OnUi([&] {
        return Display{Caption(open), open->IsEnabled(), Caption(close), close->IsEnabled(),
                       status->Text()};
    });
}

std::vector<hstring> HeadlessApp::RowTexts() {
    const auto list = DeviceList();
    return OnUi([&] {
        std::vector<hstring> texts;
        for (const auto& row : list->Rows()) {
            const auto panel = try_as<Panel>(row);
            const auto text = panel && !panel->Children().empty()
                                  ? try_as<TextBlock>(panel->Children().front())
                                  : nullptr;
            // A row without a leading TextBlock still adds an entry, so indexes match the list's
            // rows: if the second of three has none, the result is {"A", "<no row text>", "C"}.
            texts.push_back(text ? text->Text() : u"<no row text>");
        }
        return texts;
    });
}

std::int32_t HeadlessApp::SelectedIndex() {
    const auto list = DeviceList();
    return OnUi([&] { return list->SelectedIndex(); });
}

void HeadlessApp::Select(std::int32_t row) {
    ui_->Select(DeviceList(), row);
    Drain();
}

void HeadlessApp::ClearSelection() {
    ui_->ClearSelection(DeviceList());
    Drain();
}

bool HeadlessApp::PressOpen() {
    // Tells whether the press was taken, not what it led to; the drain then lets its effects
    // finish.
    const bool pressed = ui_->PressButton(OpenButton());
    Drain();
    return pressed;
}

bool HeadlessApp::PressClose() {
    const bool pressed = ui_->PressButton(CloseButton());
    Drain();
    return pressed;
}

}  // namespace Vantorel::Testing
