#pragma once

// Asynchronous actions and operations. A producer (the platform) completes, fails or cancels
// one exactly once, from any thread; later attempts are ignored. A consumer awaits it with
// co_await:
//  - already finished: the coroutine goes on at once;
//  - begun on a thread with a ResumeContext (the UI thread): it resumes through that context,
//    always posted, after what was posted before it; a refused resumption destroys the frame;
//  - begun elsewhere: it resumes inline on the thread that finishes the operation.
// The hand-over is atomic: the coroutine resumes exactly once, even when completion races the
// co_await. A failed operation raises its error at the co_await; a cancelled one raises
// ERROR_CANCELLED. The finishing side touches nothing of the operation once the frame resumes,
// so the frame may drop the last reference. Finishing costs a few atomic steps; a lock is
// taken only where a thread blocks in Wait().

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/ResumeContext.h"

namespace Windows::Foundation {

enum class AsyncStatus : std::int32_t { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

class AsyncInfo : public Object {
  public:
    AsyncStatus Status() const noexcept;
    // The result code of a failed or cancelled operation; S_OK otherwise.
    HResult ErrorCode() const;

    // Producer side. Each returns false when the operation had already finished. A producer
    // must finish every operation it started (fail or cancel the pending ones when it stops):
    // a waiting coroutine holds its operation, so one that is never finished is never freed.
    // A null error fails with E_FAIL.
    bool Fail(std::exception_ptr error);
    bool Fail(HResult code, const std::string& message) {
        return Fail(std::make_exception_ptr(Error(code, message)));
    }
    bool Cancel();

    // The hold of the one party that finishes the operation, such as the dispatcher's on the
    // action of a queued handler: it keeps the operation alive as a reference would, without a
    // count, and ends in the atomic step that finishes the operation. Taken on an operation no
    // other thread can reach yet; ended by CompleteHeld or FailHeld, which finish the operation
    // unless it was finished already. Once no reference is left nobody can observe it, and they
    // only end it. The operation may be gone when they return.
    void Hold() noexcept {
        state_.store(state_.load(std::memory_order_relaxed) | kHeld, std::memory_order_relaxed);
    }
    void CompleteHeld() noexcept { LetGo(AsyncStatus::Completed, false); }
    void FailHeld(std::exception_ptr error) noexcept;

    // Blocks the calling thread until the operation finishes. For platform threads and tests;
    // never on the UI thread.
    void Wait() const;

    // Consumer side, used by the awaiter (one coroutine awaits an operation at a time).
    bool IsFinished() const noexcept {
        return (state_.load(std::memory_order_acquire) & kDone) != 0;
    }
    // A waiting coroutine and where it resumes; kept in the awaiter, inside the coroutine's
    // own frame, for as long as it waits.
    struct Waiter {
        std::coroutine_handle<> frame;
        Ref<ResumeContext> context;
    };
    // Registers the coroutine's continuation; false when the operation finished meanwhile (the
    // coroutine then goes on at once).
    bool Suspend(Waiter& waiter, std::coroutine_handle<> frame);

  protected:
    AsyncInfo() = default;
    ~AsyncInfo() override;
    // While the operation is held, the last reference leaves its end to the holder.
    void Destroy() const noexcept override;

    // Raises the operation's error if it failed or was cancelled.
    void ThrowIfNotCompleted() const;
    // Finishes the operation unless another finisher came first: `store` records the result,
    // then the waiters are released.
    template <class Store>
    bool Finish(AsyncStatus status, std::exception_ptr error, Store&& store);
    // Finishes with nothing to record (a completed action) in one atomic step.
    bool FinishEmpty(AsyncStatus status) noexcept;

  private:
    // state_: who has come so far. kClaimed: a finisher is recording the result; kDone: it
    // is recorded, and the status sits above kStatusShift; kAwaited: a coroutine waits;
    // kBlocked: a thread waits in Wait(); kHeld: the finisher holds it; kOrphaned: its last
    // reference went while it was held. Results are written before kDone is published and
    // never after, so readers that saw kDone read them without a lock.
    static constexpr std::uint32_t kClaimed = 1, kDone = 2, kAwaited = 4, kBlocked = 8, kHeld = 16,
                                   kOrphaned = 32;
    static constexpr int kStatusShift = 6;

    bool Claim() noexcept;
    void Publish(AsyncStatus status) noexcept;
    // What the finisher does once kDone is out, given the state it replaced. The operation may
    // be gone when the resumed coroutine returns, so nothing of it is touched after.
    void ReleaseWaiters(std::uint32_t before) noexcept;
    // Ends the hold, finishing with `status` unless another finisher came first (`claimed`: the
    // caller has claimed the operation and recorded its result).
    void LetGo(AsyncStatus status, bool claimed) noexcept;

    mutable std::atomic<std::uint32_t> state_{0};
    std::exception_ptr error_;
    Waiter* waiter_ = nullptr;
};

template <class Store>
bool AsyncInfo::Finish(AsyncStatus status, std::exception_ptr error, Store&& store) {
    if (!Claim())
        return false;
    store();
    error_ = std::move(error);
    Publish(status);
    return true;
}

class IAsyncAction final : public AsyncInfo {
  public:
    bool Complete() noexcept { return FinishEmpty(AsyncStatus::Completed); }
    void GetResults() const { ThrowIfNotCompleted(); }
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Foundation.IAsyncAction";
    }

    static Ref<IAsyncAction> Completed() {
        auto action = make<IAsyncAction>();
        action->Complete();
        return action;
    }
};

template <class T>
class IAsyncOperation final : public AsyncInfo {
  public:
    bool Complete(T result) {
        return Finish(AsyncStatus::Completed, nullptr, [&] { result_.emplace(std::move(result)); });
    }
    T GetResults() const {
        ThrowIfNotCompleted();
        return *result_;
    }
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Foundation.IAsyncOperation";
    }

  private:
    std::optional<T> result_;
};

// The awaited reference outlives the suspension (a temporary lives to the end of the full
// expression that awaits it), so the awaiter holds a plain pointer.
template <class Op>
struct AsyncAwaiter {
    Op* op;
    AsyncInfo::Waiter waiter{};
    // Awaiting null raises E_POINTER at the co_await.
    bool await_ready() const {
        if (!op)
            ThrowError(HResults::E_POINTER, "Awaited a null operation.");
        return op->IsFinished();
    }
    bool await_suspend(std::coroutine_handle<> frame) { return op->Suspend(waiter, frame); }
    auto await_resume() const { return op->GetResults(); }
};

template <class Op>
requires std::is_base_of_v<AsyncInfo, Op> AsyncAwaiter<Op>
operator co_await(const Ref<Op>& op) {
    return AsyncAwaiter<Op>{op.get()};
}

// A coroutine that gives its caller nothing: it returns at its first real suspension and runs
// on as its waits complete. An error escaping it goes to the unhandled-error path, except the
// error of a wait refused because the dispatcher has shut down, which ends it quietly.
struct fire_and_forget {
    struct promise_type {
        fire_and_forget get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };
};

}  // namespace Windows::Foundation
