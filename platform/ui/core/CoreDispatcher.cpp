/*
 * Queues work from any thread in four deques under one mutex and runs it on the UI thread with
 * that mutex released. Posting goes through Post, which wakes a sleeping Run and calls the wake
 * hook; every loop takes items through RunNext, which unlocks around the item and relocks in
 * EndRun. An item is either a handler with a held action or a coroutine frame, and it is finished
 * exactly once, by Execute or by Drop. The condition variable serves both Run and WaitIdle.
 */
#include "platform/ui/core/CoreDispatcher.h"

#include <utility>

namespace Windows::UI::Core {

using Foundation::IAsyncAction;
using Foundation::make;
using Foundation::Ref;

namespace {
thread_local Ref<CoreDispatcher> tDispatcher;

// The index is the position in queues_, highest priority first, which NextQueue's scan relies on:
// Low, whose value is -1, maps to 2. RunAsync calls this before it makes the action, so a bad
// priority throws with nothing held.
std::size_t QueueIndex(CoreDispatcherPriority priority) {
    switch (priority) {
        case CoreDispatcherPriority::High:
            return 0;
        case CoreDispatcherPriority::Normal:
            return 1;
        case CoreDispatcherPriority::Low:
            return 2;
        case CoreDispatcherPriority::Idle:
            return 3;
    }
    Foundation::ThrowInvalidArgument("Unknown dispatcher priority.");
}

std::exception_ptr ShutDownError() {
    return std::make_exception_ptr(Foundation::Error(Foundation::HResults::RPC_E_DISCONNECTED,
                                                     "The dispatcher has shut down."));
}
}  // namespace

CoreDispatcher::CoreDispatcher() : uiThread_(std::this_thread::get_id()) {}

CoreDispatcher::~CoreDispatcher() {
    std::vector<Item> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped = TakeAll();
    }
    for (auto& item : dropped)
        Drop(item);
}

Ref<CoreDispatcher> CoreDispatcher::CreateForCurrentThread() {
    auto dispatcher = Ref<CoreDispatcher>::adopt(new CoreDispatcher());
    tDispatcher = dispatcher;
    SetCurrent(dispatcher.get());
    return dispatcher;
}

Ref<CoreDispatcher> CoreDispatcher::ForCurrentThread() noexcept {
    return tDispatcher;
}

void CoreDispatcher::ClearForCurrentThread() noexcept {
    SetCurrent(nullptr);
    tDispatcher = nullptr;
}

Ref<IAsyncAction> CoreDispatcher::RunAsync(CoreDispatcherPriority priority,
                                           DispatchedHandler handler) {
    const auto queue = QueueIndex(priority);
    if (!handler)
        Foundation::ThrowInvalidArgument("The dispatched handler is empty.");
    auto action = make<IAsyncAction>();
    // The queued item holds the action until it ran, so completing it is its one atomic step.
    action->Hold();
    // A refused post is reported through the action and not thrown, so callers see a shutdown the
    // same way whether it came before or after posting.
    if (!Post(queue, std::move(handler), action.get(), nullptr))
        action->FailHeld(ShutDownError());
    return action;
}

bool CoreDispatcher::HasThreadAccess() const noexcept {
    return std::this_thread::get_id() == uiThread_;
}

bool CoreDispatcher::PostResume(std::coroutine_handle<> frame) noexcept {
    try {
        return Post(QueueIndex(CoreDispatcherPriority::Normal), nullptr, nullptr, frame);
    } catch (...) {
        return false;
    }
}

bool CoreDispatcher::Post(std::size_t queue, DispatchedHandler&& handler, IAsyncAction* action,
                          std::coroutine_handle<> frame) {
    WakeHook wake;
    bool notify;
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return false;
        queues_[queue].emplace_back(std::move(handler), action, frame);
        ++queued_;
        // The shared pointer keeps the hook alive during the call below, even if SetWakeHook
        // replaces it meanwhile. The call is made without the mutex, so the hook may use the
        // dispatcher.
        if (wake_)
            wake = wake_;
        notify = sleepingForPosts_ > 0;
    }
    if (notify)
        changed_.notify_all();
    if (wake)
        (*wake)();
    return true;
}

std::deque<CoreDispatcher::Item>* CoreDispatcher::NextQueue() {
    if (queued_ == 0)
        return nullptr;
    // The scan restarts at High for every item, so a High item posted by a running Low handler
    // runs before the remaining Low ones.
    for (auto& queue : queues_)
        if (!queue.empty())
            return &queue;
    return nullptr;
}

bool CoreDispatcher::IsIdleLocked() const {
    return running_ == 0 && queued_ == 0;
}

// Empties the queues but finishes nothing: callers pass the items to Drop after unlocking, because
// failing an action or destroying a frame can run code that calls back into the dispatcher.
std::vector<CoreDispatcher::Item> CoreDispatcher::TakeAll() {
    std::vector<Item> all;
    for (auto& queue : queues_) {
        for (auto& item : queue)
            all.push_back(std::move(item));
        queue.clear();
    }
    queued_ = 0;
    return all;
}

// A handler's error ends up in its action, while an exception leaving a resumed frame passes
// through RunNext to the loop's caller.
inline void CoreDispatcher::Execute(Item& item) {
    if (item.frame) {
        item.frame.resume();
        return;
    }
    try {
        item.handler();
    } catch (...) {
        item.action->FailHeld(std::current_exception());
        return;
    }
    item.action->CompleteHeld();
}

void CoreDispatcher::Drop(Item& item) {
    if (item.frame) {
        item.frame.destroy();
    } else {
        item.action->FailHeld(ShutDownError());
    }
}

bool CoreDispatcher::RunNext() {
    auto* queue = NextQueue();
    if (!queue)
        return false;
    // The item leaves the queue before the mutex is released, since other threads may append to
    // the queue or Shutdown may clear it while the item runs.
    Item item = std::move(queue->front());
    queue->pop_front();
    --queued_;
    // Counted before unlocking: with one item queued, the counts go from 1 queued and 0 running to
    // 0 and 1, so WaitIdle never sees a false idle moment.
    ++running_;
    // The caller's lock object still believes it owns the mutex, so both paths below must pass
    // through EndRun, which locks it again.
    mutex_.unlock();
    try {
        Execute(item);
    } catch (...) {
        EndRun(item);
        throw;
    }
    EndRun(item);
    return true;
}

void CoreDispatcher::EndRun(Item& item) noexcept {
    // The handler's captures are released before the dispatcher can count as idle.
    item.handler = nullptr;
    mutex_.lock();
    --running_;
    if (sleepingForIdle_ > 0 && IsIdleLocked())
        changed_.notify_all();
}

bool CoreDispatcher::RunOne() {
    uiThreadRule_.Check();
    std::lock_guard lock(mutex_);
    return RunNext();
}

void CoreDispatcher::RunUntilIdle() {
    uiThreadRule_.Check();
    std::lock_guard lock(mutex_);
    while (RunNext()) {
    }
}

void CoreDispatcher::Run() {
    uiThreadRule_.Check();
    std::unique_lock lock(mutex_);
    for (;;) {
        ++sleepingForPosts_;
        // When a handler calls Shutdown, the queues are empty, the inner loop ends and this wait
        // returns at once, because its predicate already holds.
        changed_.wait(lock, [this] { return shutDown_ || NextQueue() != nullptr; });
        --sleepingForPosts_;
        if (shutDown_)
            return;
        while (RunNext()) {
        }
    }
}

void CoreDispatcher::Shutdown() {
    std::vector<Item> dropped;
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return;
        shutDown_ = true;
        dropped = TakeAll();
    }
    // Notifies all, since Run and WaitIdle sleep on the same variable and both conditions may have
    // just become true.
    changed_.notify_all();
    for (auto& item : dropped)
        Drop(item);
}

bool CoreDispatcher::IsShutDown() const {
    std::lock_guard lock(mutex_);
    return shutDown_;
}

bool CoreDispatcher::IsIdle() const {
    std::lock_guard lock(mutex_);
    return IsIdleLocked();
}

void CoreDispatcher::WaitIdle() const {
    uiThreadRule_.CheckElsewhere();
    std::unique_lock lock(mutex_);
    ++sleepingForIdle_;
    changed_.wait(lock, [this] { return IsIdleLocked(); });
    --sleepingForIdle_;
}

void CoreDispatcher::SetWakeHook(std::function<void()> wake) {
    // An empty function becomes a null pointer, so Post needs to test only the pointer.
    auto hook = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
    std::lock_guard lock(mutex_);
    wake_ = std::move(hook);
}

}  // namespace Windows::UI::Core
