/*
 * Runs the app on a thread of its own and turns automation calls into work for that thread's
 * dispatcher. UiThread publishes the dispatcher and the state under the mutex and signals each
 * change, which is what the waiting calls look at. An automation call fetches the dispatcher,
 * posts its work, blocks until it is done and takes over its error. Drain also relies on a counter
 * that the dispatcher's wake hook raises, kept outside the mutex as an atomic.
 */
#include "platform/backends/headless/HeadlessUi.h"

#include <thread>

#include "platform/application_model/LaunchActivatedEventArgs.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/Window.h"

namespace Backends::Headless {

using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Foundation::ThrowError;
using Windows::UI::Core::CoreDispatcher;
using Windows::UI::Core::CoreDispatcherPriority;
namespace HResults = Windows::Foundation::HResults;
namespace Controls = Windows::UI::Xaml::Controls;

namespace {
// Called inside work given to Invoke, so its error travels back to the automation caller.
Ref<Windows::UI::Xaml::Application> RequireApplication() {
    auto app = Windows::UI::Xaml::Application::Current();
    if (!app)
        ThrowError(HResults::E_ILLEGAL_METHOD_CALL, "No application is running.");
    return app;
}
}  // namespace

HeadlessUi::~HeadlessUi() = default;

void HeadlessUi::Run(const std::function<void()>& start, const std::function<void()>& stop) {
    {
        // Resets what an earlier Run left, so waiting calls do not take its Ended state for this
        // run's. The show count is not reset.
        std::lock_guard lock(mutex_);
        state_ = State::NotStarted;
        dispatcher_.reset();
    }
    std::exception_ptr startError;
    std::thread ui([&] { UiThread(start, stop, startError); });
    ui.join();
    // Read only after the join, so the UI thread can no longer be writing it.
    if (startError)
        std::rethrow_exception(startError);
}

void HeadlessUi::UiThread(const std::function<void()>& start, const std::function<void()>& stop,
                          std::exception_ptr& startError) {
    try {
        start();
    } catch (...) {
        startError = std::current_exception();
    }
    // Asked for after `start`, even a failed one, and may be null; without a dispatcher the loop
    // is skipped as after an error.
    auto dispatcher = CoreDispatcher::ForCurrentThread();
    // The hook shares ownership of the counter instead of capturing `this`, so a dispatcher that
    // outlives this object can still count its posts.
    if (dispatcher)
        dispatcher->SetWakeHook(
            [posts = posts_] { posts->fetch_add(1, std::memory_order_acq_rel); });
    const bool run = dispatcher && !startError;
    {
        // Published before the loop is entered, as Run blocks this thread. A failed start goes to
        // Stopping, which wakes WaitUntilStarted with false instead of leaving it blocked.
        std::lock_guard lock(mutex_);
        dispatcher_ = dispatcher;
        state_ = run ? State::Running : State::Stopping;
    }
    changed_.notify_all();
    if (run)
        dispatcher->Run();
    try {
        stop();
    } catch (...) {
        // The first error wins: one from `stop` is kept only when `start` succeeded.
        if (!startError)
            startError = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        state_ = State::Ended;
    }
    changed_.notify_all();
}

void HeadlessUi::ShowWindow(Windows::UI::Xaml::Window&) {
    using Windows::UI::ViewManagement::ApplicationView;
    // Gathered before the lock is taken, so the view code is not called with the mutex held.
    const Shown shown{ApplicationView::PreferredLaunchViewSize(),
                      ApplicationView::PreferredLaunchWindowingMode(),
                      ApplicationView::GetForCurrentView()->PreferredMinSize()};
    std::lock_guard lock(mutex_);
    ++showCount_;
    lastShown_ = shown;
}

bool HeadlessUi::WaitUntilStarted() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::NotStarted; });
    return state_ == State::Running;
}

void HeadlessUi::WaitUntilEnded() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ == State::Ended; });
}

std::int32_t HeadlessUi::ShowCount() const {
    std::lock_guard lock(mutex_);
    return showCount_;
}

std::optional<HeadlessUi::Shown> HeadlessUi::LastShown() const {
    std::lock_guard lock(mutex_);
    return lastShown_;
}

// Null until `start` has returned; afterwards it stays set, even past the end of the loop, until
// the next Run.
Ref<CoreDispatcher> HeadlessUi::Dispatcher() const {
    std::lock_guard lock(mutex_);
    return dispatcher_;
}

Ref<CoreDispatcher> HeadlessUi::RequireDispatcher() const {
    auto dispatcher = Dispatcher();
    if (!dispatcher)
        ThrowError(HResults::E_ILLEGAL_METHOD_CALL, "The UI thread has not started.");
    if (dispatcher->HasThreadAccess())
        ThrowError(HResults::RPC_E_WRONG_THREAD,
                   "Automation calls come from another thread than the UI thread.");
    return dispatcher;
}

// The work may refer to the caller's stack, as the lambdas made by Invoke do, so this must not
// return before the work has finished. GetResults then raises the error the work ended with.
void HeadlessUi::PostAndWait(std::function<void()> work) {
    auto action = RequireDispatcher()->RunAsync(CoreDispatcherPriority::Normal, std::move(work));
    action->Wait();
    action->GetResults();
}

bool HeadlessUi::PressButton(const Ref<Controls::ButtonBase>& button) {
    return Invoke([&] {
        if (!button)
            ThrowError(HResults::E_POINTER, "No button to press.");
        if (!button->IsEnabled())
            return false;
        // Only the press itself counts as app code. Errors raised outside this call, such as the
        // null check above, go back to the automation caller.
        Windows::Foundation::InvokeAppCode([&] { button->Press(); });
        return true;
    });
}

bool HeadlessUi::Select(const Ref<Controls::Selector>& list, std::int32_t index) {
    return Invoke([&] {
        if (!list)
            ThrowError(HResults::E_POINTER, "No list to select in.");
        // An index of -1 means no selection. A list of 3 items takes -1 to 2, an empty one only
        // -1. The check precedes the enabled test, so a bad index raises even on a disabled list.
        if (index < -1 || index >= static_cast<std::int64_t>(list->ItemCount()))
            ThrowError(HResults::E_BOUNDS, "The list has no item " + std::to_string(index) + ".");
        if (!list->IsEnabled())
            return false;
        Windows::Foundation::InvokeAppCode([&] { list->Select(index); });
        return true;
    });
}

bool HeadlessUi::ClearSelection(const Ref<Controls::Selector>& list) {
    return Select(list, -1);
}

void HeadlessUi::CloseWindow() {
    auto dispatcher = Dispatcher();
    if (!dispatcher)
        ThrowError(HResults::E_ILLEGAL_METHOD_CALL, "The UI thread has not started.");
    // Closing is allowed from the UI thread too, hence no RequireDispatcher. Posting and waiting
    // there would block the loop on itself, so it shuts down directly.
    if (dispatcher->HasThreadAccess()) {
        dispatcher->Shutdown();
        return;
    }
    // A plain pointer is enough, since the local reference lives until Wait returns. Unlike
    // PostAndWait this does not call GetResults: closing a loop that has ended is no error.
    CoreDispatcher* target = dispatcher.get();
    dispatcher->RunAsync(CoreDispatcherPriority::Normal, [target] { target->Shutdown(); })->Wait();
}

void HeadlessUi::Launch(const Windows::Foundation::hstring& arguments, bool prelaunch) {
    Invoke([&] {
        RequireApplication()->Launch(
            make<Windows::ApplicationModel::Activation::LaunchActivatedEventArgs>(arguments,
                                                                                  prelaunch));
    });
}

Ref<Windows::ApplicationModel::SuspendingEventArgs> HeadlessUi::Suspend() {
    return Invoke([] { return RequireApplication()->Suspend(); });
}

void HeadlessUi::SetDrainPartner(std::function<void()> drain,
                                 std::function<std::uint64_t()> workItemsRun) {
    std::lock_guard lock(mutex_);
    partnerDrain_ = std::move(drain);
    partnerWorkItems_ = std::move(workItemsRun);
}

void HeadlessUi::Drain() {
    const auto dispatcher = RequireDispatcher();
    std::function<void()> drain;
    std::function<std::uint64_t()> workItems;
    {
        // The functions are copied so the lock is free while waiting. UI work such as ShowWindow
        // takes the same mutex, and holding it through WaitIdle could deadlock.
        std::lock_guard lock(mutex_);
        drain = partnerDrain_;
        workItems = partnerWorkItems_;
    }
    const auto partnerRan = [&]() -> std::uint64_t { return workItems ? workItems() : 0; };
    // Stable once a whole round saw no post to the UI thread and no work run by the partner:
    // then neither can give the other anything more.
    for (;;) {
        // Both counts are taken before any waiting, so whatever happens during the round shows up
        // as a difference at its end.
        const auto posts = posts_->load(std::memory_order_acquire);
        const auto ran = partnerRan();
        // UI work runs first because it may hand work to the partner; the second wait takes in
        // what the partner posted back. If a round starts at 10 posts and 4 items and a click's
        // device job answers, it ends at 11 and 5 and another round follows; that one ends
        // unchanged and returns.
        dispatcher->WaitIdle();
        if (drain)
            drain();
        dispatcher->WaitIdle();
        if (posts_->load(std::memory_order_acquire) == posts && partnerRan() == ran)
            return;
    }
}

}  // namespace Backends::Headless
