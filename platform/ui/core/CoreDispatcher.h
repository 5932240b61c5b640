#pragma once

// The UI thread's dispatcher. Any thread posts handlers with RunAsync; the UI thread runs them,
// highest priority first, and in posting order within one priority. The action RunAsync
// returns completes after its handler ran, fails with the handler's error if it threw, and
// fails with RPC_E_DISCONNECTED if the dispatcher shuts down first or had shut down already.
// Coroutines whose wait began on the UI thread resume through it at Normal priority.

#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <thread>
#include <vector>

#include "platform/foundation/Async.h"
#include "platform/foundation/ResumeContext.h"
#include "platform/foundation/ThreadAffinity.h"

namespace Windows::UI::Core {

enum class CoreDispatcherPriority : std::int32_t { Idle = -2, Low = -1, Normal = 0, High = 1 };

using DispatchedHandler = std::function<void()>;

class CoreDispatcher final : public Foundation::ResumeContext {
  public:
    // Makes the calling thread a UI thread and gives its new dispatcher.
    static Foundation::Ref<CoreDispatcher> CreateForCurrentThread();
    // The dispatcher of the calling thread, or null on a thread that is not a UI thread.
    static Foundation::Ref<CoreDispatcher> ForCurrentThread() noexcept;
    // The calling thread stops being a UI thread: later waits begun on it resume inline. The
    // dispatcher itself is unchanged. For hosts and tests that reuse a thread.
    static void ClearForCurrentThread() noexcept;

    // Any thread. An empty handler or an unknown priority is an invalid argument.
    Foundation::Ref<Foundation::IAsyncAction> RunAsync(CoreDispatcherPriority priority,
                                                       DispatchedHandler handler);
    bool HasThreadAccess() const noexcept;
    bool PostResume(std::coroutine_handle<> frame) noexcept override;

    // The UI thread's side. RunOne runs the next queued item and says whether there was one;
    // RunUntilIdle runs items until none is queued; Run waits for and runs items until Shutdown.
    // A handler may run the queue itself (a nested loop). Where thread checks are built in, a
    // call from another thread ends the program.
    bool RunOne();
    void RunUntilIdle();
    void Run();

    // Ends the program, naming the caller, when thread checks are built in and the calling
    // thread is not this dispatcher's UI thread: for state that belongs to the UI thread (the
    // element tree). Empty otherwise.
    void CheckUiThread(
        const std::source_location& where = std::source_location::current()) const noexcept {
        uiThreadRule_.Check(where);
    }

    // Any thread. Refuses every later post; queued handlers are dropped (their actions fail) and
    // queued resumptions destroy their frames. Idempotent.
    void Shutdown();
    bool IsShutDown() const;

    // Another thread (never the UI thread, which would wait for itself): blocks until nothing
    // is queued or running (after Shutdown: until the item that was running has ended). For
    // tests' drains.
    void WaitIdle() const;
    bool IsIdle() const;

    // Called on the posting thread after each accepted post, so a foreign event loop (Qt's)
    // can schedule a RunUntilIdle on the UI thread. Any thread, at any time (empty removes it):
    // a post made meanwhile calls the old hook or the new one.
    void SetWakeHook(std::function<void()> wake);

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Core.CoreDispatcher";
    }

  private:
    // A posted handler with its action, which the item holds (AsyncInfo::Hold) until it ran
    // or was dropped; or a resumption.
    struct Item {
        DispatchedHandler handler;
        Foundation::IAsyncAction* action;
        std::coroutine_handle<> frame;
    };
    using WakeHook = std::shared_ptr<const std::function<void()>>;

    CoreDispatcher();
    // Never shut down: what is still queued is dropped as Shutdown drops it.
    ~CoreDispatcher() override;
    bool Post(std::size_t queue, DispatchedHandler&& handler, Foundation::IAsyncAction* action,
              std::coroutine_handle<> frame);
    // Takes the next item and runs it; false when none is queued. Called with mutex_ held and
    // returns (or raises the item's error) with it held again; runs the item without it.
    bool RunNext();
    void EndRun(Item& item) noexcept;  // relocks mutex_
    static void Drop(Item& item);
    static void Execute(Item& item);
    std::deque<Item>* NextQueue();  // under mutex_
    bool IsIdleLocked() const;      // under mutex_
    std::vector<Item> TakeAll();    // under mutex_

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Item> queues_[4];  // High, Normal, Low, Idle
    std::size_t queued_ = 0;      // items in all queues
    int running_ = 0;             // items running now (more than one in a nested loop)
    bool shutDown_ = false;
    // Threads asleep in Run (for a post) and in WaitIdle (for idleness): a post or a finished
    // item notifies only when someone sleeps for it.
    int sleepingForPosts_ = 0;
    mutable int sleepingForIdle_ = 0;
    WakeHook wake_;
    const std::thread::id uiThread_;
    // Bound to the creating thread, the UI thread.
    [[no_unique_address]] Foundation::ThreadAffinity uiThreadRule_;
};

}  // namespace Windows::UI::Core
