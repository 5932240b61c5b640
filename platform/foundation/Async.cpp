#include "platform/foundation/Async.h"

#include <condition_variable>
#include <mutex>

#include "platform/foundation/UnhandledError.h"

namespace Windows::Foundation {

namespace {

// Where threads blocked in Wait() sleep. Blocking waits are rare (platform threads and tests),
// so all operations share one; finishing an operation touches it only when a thread blocks on
// that operation. Never destroyed: a thread may still wait while the program exits.
struct Parking {
    std::mutex mutex;
    std::condition_variable finished;
};

Parking& TheParking() {
    static auto* parking = new Parking;
    return *parking;
}

}  // namespace

AsyncInfo::~AsyncInfo() {
    // A waiter that can never resume (only reachable when the waiter did not hold the
    // operation): its frame is destroyed rather than leaked.
    const auto state = state_.load(std::memory_order_acquire);
    if ((state & kAwaited) && !(state & kDone))
        waiter_->frame.destroy();
}

void AsyncInfo::Destroy() const noexcept {
    if ((state_.load(std::memory_order_acquire) & kHeld) &&
        (state_.fetch_or(kOrphaned, std::memory_order_acq_rel) & kHeld))
        return;
    delete this;
}

AsyncStatus AsyncInfo::Status() const noexcept {
    const auto state = state_.load(std::memory_order_acquire);
    if (!(state & kDone))
        return AsyncStatus::Started;
    return static_cast<AsyncStatus>(state >> kStatusShift);
}

HResult AsyncInfo::ErrorCode() const {
    switch (Status()) {
        case AsyncStatus::Canceled:
            return HResults::ERROR_CANCELLED;
        case AsyncStatus::Error:
            return CodeOf(error_);
        case AsyncStatus::Started:
        case AsyncStatus::Completed:
            break;
    }
    return HResults::S_OK;
}

bool AsyncInfo::Fail(std::exception_ptr error) {
    if (!error)
        error = std::make_exception_ptr(Error(HResults::E_FAIL));
    return Finish(AsyncStatus::Error, std::move(error), [] {});
}

bool AsyncInfo::Cancel() {
    return Finish(
        AsyncStatus::Canceled,
        std::make_exception_ptr(Error(HResults::ERROR_CANCELLED, "The operation was canceled.")),
        [] {});
}

void AsyncInfo::FailHeld(std::exception_ptr error) noexcept {
    const bool claimed = Claim();
    if (claimed)
        error_ = std::move(error);
    LetGo(AsyncStatus::Error, claimed);
}

void AsyncInfo::LetGo(AsyncStatus status, bool claimed) noexcept {
    const auto done = kClaimed | kDone | (static_cast<std::uint32_t>(status) << kStatusShift);
    auto state = state_.load(std::memory_order_acquire);
    bool finishing;
    std::uint32_t next;
    do {
        if (state & kOrphaned) {
            delete this;
            return;
        }
        finishing = claimed || !(state & kClaimed);
        next = (finishing ? state | done : state) & ~kHeld;
    } while (!state_.compare_exchange_weak(state, next, std::memory_order_acq_rel,
                                           std::memory_order_acquire));
    if (finishing && (state & (kAwaited | kBlocked)))
        ReleaseWaiters(state);
}

bool AsyncInfo::Claim() noexcept {
    return !(state_.fetch_or(kClaimed, std::memory_order_acquire) & kClaimed);
}

void AsyncInfo::Publish(AsyncStatus status) noexcept {
    const auto done = kDone | (static_cast<std::uint32_t>(status) << kStatusShift);
    ReleaseWaiters(state_.fetch_or(done, std::memory_order_acq_rel));
}

bool AsyncInfo::FinishEmpty(AsyncStatus status) noexcept {
    const auto done = kClaimed | kDone | (static_cast<std::uint32_t>(status) << kStatusShift);
    auto state = state_.load(std::memory_order_relaxed);
    do {
        if (state & kClaimed)
            return false;
    } while (!state_.compare_exchange_weak(state, state | done, std::memory_order_acq_rel,
                                           std::memory_order_relaxed));
    if (state & (kAwaited | kBlocked))
        ReleaseWaiters(state);
    return true;
}

void AsyncInfo::ReleaseWaiters(std::uint32_t before) noexcept {
    if (before & kBlocked) {
        auto& parking = TheParking();
        { std::lock_guard lock(parking.mutex); }
        parking.finished.notify_all();
    }
    if (!(before & kAwaited))
        return;
    // The waiting coroutine holds the operation until it resumes.
    const auto frame = waiter_->frame;
    const auto context = std::move(waiter_->context);
    if (!context) {
        frame.resume();
    } else if (!context->PostResume(frame)) {
        frame.destroy();
    }
}

void AsyncInfo::Wait() const {
    if (IsFinished())
        return;
    auto& parking = TheParking();
    std::unique_lock lock(parking.mutex);
    // Under the parking's lock: a finisher that saw kBlocked takes it before it notifies, so
    // the wake-up cannot fall between this test and the sleep.
    if (state_.fetch_or(kBlocked, std::memory_order_acq_rel) & kDone)
        return;
    parking.finished.wait(lock, [this] { return IsFinished(); });
}

bool AsyncInfo::Suspend(Waiter& waiter, std::coroutine_handle<> frame) {
    waiter.frame = frame;
    waiter.context = ResumeContext::Current();
    waiter_ = &waiter;
    auto state = state_.load(std::memory_order_acquire);
    do {
        if (state & kDone)
            return false;
    } while (!state_.compare_exchange_weak(state, state | kAwaited, std::memory_order_acq_rel,
                                           std::memory_order_acquire));
    return true;
}

void AsyncInfo::ThrowIfNotCompleted() const {
    switch (Status()) {
        case AsyncStatus::Completed:
            return;
        case AsyncStatus::Started:
            throw Error(HResults::E_ILLEGAL_METHOD_CALL, "The operation has not finished.");
        case AsyncStatus::Canceled:
        case AsyncStatus::Error:
            break;
    }
    // Each waiter raises its own copy of a platform error: the stored error stays with the
    // operation, so no exception object is shared between the thread that failed it and the
    // threads that wait for it.
    try {
        std::rethrow_exception(error_);
    } catch (const Error& failure) {
        throw Error(failure.code(), failure.message());
    }
}

void fire_and_forget::promise_type::unhandled_exception() const noexcept {
    auto error = std::current_exception();
    if (CodeOf(error) == HResults::RPC_E_DISCONNECTED)
        return;
    ReportUnhandledError(error);
}

}  // namespace Windows::Foundation
