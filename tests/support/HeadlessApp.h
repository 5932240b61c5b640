#pragma once

// The whole app, headless: a simulated device backend and the headless UI installed, the app's
// packaged markup registered, and the real program path (StartProgram: RoInitialize,
// Program::Main, Application::Start, the UI thread, App, the launch, the navigation, MainPage
// from its markup) run on a starting thread of its own. Tests act as the user (through the
// headless UI's automation) and as the system's devices (through the simulated backend), drain
// both threads, and read what the page shows. Nothing here sleeps.
//
// Errors that reach the platform's unhandled-error path are recorded, not fatal, for the
// app's whole life (UnhandledErrors), unless the options ask for the platform's default.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/backends/headless/HeadlessUi.h"
#include "platform/backends/simulated/SimulatedDeviceBackend.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Frame.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "support/UnhandledErrorRecorder.h"

namespace Vantorel::Testing {

// What the two buttons and the status line show.
struct Display {
    Windows::Foundation::hstring openCaption;
    bool openEnabled = false;
    Windows::Foundation::hstring closeCaption;
    bool closeEnabled = false;
    Windows::Foundation::hstring status;

    friend bool operator==(const Display&, const Display&) = default;
};
void PrintTo(const Display& display, std::ostream* out);

class HeadlessApp {
  public:
    struct Options {
        // The launch the system makes when the app starts.
        Windows::Foundation::hstring arguments;
        bool prelaunch = false;
        // Runs on the test thread after the backends are installed and the package registered,
        // before the program starts: add devices, register other resources, force results.
        std::function<void(Backends::Simulated::SimulatedDeviceBackend&)> beforeStart;
        // Runs first on the starting thread, before StartProgram.
        std::function<void()> onStartingThread;
        // False: an unhandled error takes the platform's default path (standard error, exit).
        bool recordUnhandledErrors = true;
        // Another device backend to install instead of a new simulated one (then Devices() is
        // unavailable and beforeStart does not run), with what Drain waits for on its thread
        // besides the UI thread; both may be empty, and Drain then waits for the UI thread alone.
        std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> deviceBackend;
        std::function<void()> drainDevices;
        std::function<std::uint64_t()> deviceWorkItemsRun;
    };

    // Returns once the UI thread has created and launched the app (the page is shown unless
    // the launch was a prelaunch or the navigation failed), or the start has ended.
    HeadlessApp() : HeadlessApp(Options{}) {}
    explicit HeadlessApp(Options options);
    // Closes the window (if still running) and joins the starting thread.
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Backends::Simulated::SimulatedDeviceBackend& Devices() const {
        if (!devices_)
            throw std::logic_error("this app runs another device backend than the simulated one");
        return *devices_;
    }
    Backends::Headless::HeadlessUi& Ui() const { return *ui_; }

    // Runs `work` on the UI thread and gives its result; its error is raised here.
    template <class F>
    auto OnUi(F&& work) -> std::invoke_result_t<F&> {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            InvokeOnUi([&] { work(); });
        } else {
            std::optional<R> result;
            InvokeOnUi([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }

    // The shown page and its named elements (found in the window's tree by name and type).
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Page> Page();
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Grid> MainGrid();
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ListView> DeviceList();
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Button> OpenButton();
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Button> CloseButton();
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::TextBlock> StatusText();

    // Read on the UI thread.
    Display ReadDisplay();
    std::vector<Windows::Foundation::hstring> RowTexts();
    std::int32_t SelectedIndex();

    // The user, then a drain.
    void Select(std::int32_t row);
    void ClearSelection();
    // Says whether the button took the press (a disabled one does not).
    bool PressOpen();
    bool PressClose();

    // Returns when the device backend's thread and the UI thread are both idle.
    void Drain();

    // Closes the window and waits until StartProgram has returned. Idempotent.
    void Close();
    bool StartReturned() const;
    // What StartProgram raised, or null.
    std::exception_ptr StartError() const;

    std::vector<UnhandledErrorRecorder::Entry> UnhandledErrors() const {
        return recorder_ ? recorder_->Entries() : std::vector<UnhandledErrorRecorder::Entry>{};
    }

  private:
    void InvokeOnUi(const std::function<void()>& work);
    template <class T>
    Windows::Foundation::Ref<T> Named(const char16_t* name);

    std::optional<UnhandledErrorRecorder> recorder_;
    std::shared_ptr<Backends::Simulated::SimulatedDeviceBackend> devices_;
    std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> backend_;
    std::shared_ptr<Backends::Headless::HeadlessUi> ui_;
    std::thread starting_;
    struct Outcome;
    std::shared_ptr<Outcome> outcome_;
    bool closed_ = false;
};

}  // namespace Vantorel::Testing
