#pragma once

// The headless window backend: no window, only the element tree, with an automation surface
// through which tests act as the user (press, select, close) and as the system (launch,
// suspend). Every automation call runs on the UI thread through its dispatcher and raises
// exactly the events a real window raises; an error escaping an app handler takes the
// unhandled-error path, as it would there. So a page cannot tell a test from a user.
//
// Threads. Run makes a new thread the UI thread and blocks its caller until the app ends. The
// automation calls, Invoke and Drain are for any other thread (the test's); each blocks until
// its work has run on the UI thread, and raises RPC_E_DISCONNECTED once the UI loop has ended
// (or E_ILLEGAL_METHOD_CALL before it started). Called on the UI thread they raise
// RPC_E_WRONG_THREAD instead of deadlocking.
//
// Create it with std::make_shared and install it (InstallUiBackend) before Application::Start.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/application_model/SuspendingEventArgs.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Size.h"
#include "platform/foundation/String.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/view_management/ApplicationView.h"
#include "platform/ui/xaml/UiBackend.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Selector.h"

namespace Backends::Headless {

class HeadlessUi final : public Windows::UI::Xaml::IUiBackend {
  public:
    // What the window showed when it was last activated: the view preferences it applied.
    struct Shown {
        Windows::Foundation::Size preferredLaunchSize;
        Windows::UI::ViewManagement::ApplicationViewWindowingMode windowingMode;
        Windows::Foundation::Size preferredMinSize;
    };

    HeadlessUi() = default;
    ~HeadlessUi() override;

    // ---- IUiBackend ----

    // Runs `start` on a new UI thread, then its dispatcher's loop until the window closes, then
    // `stop`, and returns. An error escaping `start` skips the loop, still runs `stop`, and is
    // raised here.
    void Run(const std::function<void()>& start, const std::function<void()>& stop) override;
    // On the UI thread: records the activation and the view preferences applied.
    void ShowWindow(Windows::UI::Xaml::Window& window) override;

    // ---- State (any thread) ----

    // Returns once the UI thread has run `start` (the app is created and launched), or Run has
    // ended; says whether the UI loop is running.
    bool WaitUntilStarted() const;
    // Returns once Run has finished (`stop` has run).
    void WaitUntilEnded() const;
    std::int32_t ShowCount() const;
    std::optional<Shown> LastShown() const;
    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> Dispatcher() const;

    // ---- The user ----

    // Presses the button as a click would: raises Click when the button is enabled; a disabled
    // button ignores it. Says whether Click was raised.
    bool PressButton(
        const Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ButtonBase>& button);
    // Selects the item at `index` as a user's click on its row would; SelectionChanged is
    // raised when the selection changes. A disabled list ignores it. Says whether the list took
    // the input. An index out of range raises E_BOUNDS here, before anything is raised.
    bool Select(const Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Selector>& list,
                std::int32_t index);
    // Clears the selection as a user would; as Select otherwise.
    bool ClearSelection(
        const Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Selector>& list);
    // Closes the window after what was posted before: the UI loop ends and Run returns.
    // Does nothing once the loop has ended.
    void CloseWindow();

    // ---- The system ----

    // Launches the running app again (OnLaunched with these arguments).
    void Launch(const Windows::Foundation::hstring& arguments, bool prelaunch);
    // Suspends the app: raises Suspending; gives the arguments so a test can check deferrals.
    Windows::Foundation::Ref<Windows::ApplicationModel::SuspendingEventArgs> Suspend();

    // ---- Tests ----

    // Runs `work` on the UI thread and gives its result; its error is raised here.
    template <class F>
    auto Invoke(F&& work) -> std::invoke_result_t<F&>;

    // The other thread that UI work may wait on (the simulated device backend's): `drain`
    // returns when it is idle, `workItemsRun` counts what it has run. Set before the app runs.
    void SetDrainPartner(std::function<void()> drain, std::function<std::uint64_t()> workItemsRun);
    template <class Backend>
    void SetDrainPartner(const std::shared_ptr<Backend>& backend) {
        std::weak_ptr<Backend> weak = backend;
        SetDrainPartner(
            [weak] {
                if (auto strong = weak.lock())
                    strong->Drain();
            },
            [weak]() -> std::uint64_t {
                auto strong = weak.lock();
                return strong ? strong->WorkItemsRun() : 0;
            });
    }
    // Returns when the UI thread's queues and the drain partner are idle together: repeats
    // until a round in which neither received nor ran anything. Never sleeps.
    void Drain();

  private:
    enum class State { NotStarted, Running, Stopping, Ended };

    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> RequireDispatcher() const;
    void PostAndWait(std::function<void()> work);
    void UiThread(const std::function<void()>& start, const std::function<void()>& stop,
                  std::exception_ptr& startError);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    State state_ = State::NotStarted;
    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher_;
    std::int32_t showCount_ = 0;
    std::optional<Shown> lastShown_;
    std::function<void()> partnerDrain_;
    std::function<std::uint64_t()> partnerWorkItems_;
    std::shared_ptr<std::atomic<std::uint64_t>> posts_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
};

template <class F>
auto HeadlessUi::Invoke(F&& work) -> std::invoke_result_t<F&> {
    using Result = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<Result>) {
        PostAndWait([&work] { work(); });
    } else {
        std::optional<Result> result;
        PostAndWait([&work, &result] { result.emplace(work()); });
        return std::move(*result);
    }
}

}  // namespace Backends::Headless
