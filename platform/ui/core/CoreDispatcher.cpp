#include "platform/ui/core/CoreDispatcher.h"

#include <utility>

namespace Windows::UI::Core {

using Foundation::IAsyncAction;
using Foundation::make;
using Foundation::Ref;

namespace {
thread_local Ref<CoreDispatcher> tDispatcher;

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
    QueueIndex(priority);
    if (!handler)
        Foundation::ThrowInvalidArgument("The dispatched handler is empty.");
    auto action = make<IAsyncAction>();
    if (!Post(priority, Item{std::move(handler), action, nullptr}))
        action->Fail(ShutDownError());
    return action;
}

bool CoreDispatcher::HasThreadAccess() const noexcept {
    return std::this_thread::get_id() == uiThread_;
}

bool CoreDispatcher::PostResume(std::coroutine_handle<> frame) noexcept {
    try {
        return Post(CoreDispatcherPriority::Normal, Item{nullptr, nullptr, frame});
    } catch (...) {
        return false;
    }
}

bool CoreDispatcher::Post(CoreDispatcherPriority priority, Item item) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return false;
        queues_[QueueIndex(priority)].push_back(std::move(item));
        wake = wake_;
    }
    changed_.notify_all();
    if (wake)
        wake();
    return true;
}

std::deque<CoreDispatcher::Item>* CoreDispatcher::NextQueue() {
    for (auto& queue : queues_)
        if (!queue.empty())
            return &queue;
    return nullptr;
}

bool CoreDispatcher::IsIdleLocked() const {
    if (running_ > 0)
        return false;
    for (const auto& queue : queues_)
        if (!queue.empty())
            return false;
    return true;
}

std::vector<CoreDispatcher::Item> CoreDispatcher::TakeAll() {
    std::vector<Item> all;
    for (auto& queue : queues_) {
        for (auto& item : queue)
            all.push_back(std::move(item));
        queue.clear();
    }
    return all;
}

void CoreDispatcher::Execute(Item& item) {
    if (item.frame) {
        item.frame.resume();
        return;
    }
    try {
        item.handler();
    } catch (...) {
        item.action->Fail(std::current_exception());
        return;
    }
    item.action->Complete();
}

void CoreDispatcher::Drop(Item& item) {
    if (item.frame) {
        item.frame.destroy();
    } else {
        item.action->Fail(ShutDownError());
    }
}

bool CoreDispatcher::RunOne() {
    Item item;
    {
        std::lock_guard lock(mutex_);
        auto* queue = NextQueue();
        if (!queue)
            return false;
        item = std::move(queue->front());
        queue->pop_front();
        ++running_;
    }
    Execute(item);
    item = Item{};  // release the handler's captures before we report idle
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    changed_.notify_all();
    return true;
}

void CoreDispatcher::RunUntilIdle() {
    while (RunOne()) {
    }
}

void CoreDispatcher::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return shutDown_ || NextQueue() != nullptr; });
            if (shutDown_)
                return;
        }
        RunUntilIdle();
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
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return IsIdleLocked(); });
}

void CoreDispatcher::SetWakeHook(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

}  // namespace Windows::UI::Core
