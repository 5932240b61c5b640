#include "platform/foundation/Async.h"

#include "platform/foundation/UnhandledError.h"

namespace Windows::Foundation {

AsyncInfo::~AsyncInfo() {
    // A waiter that can never resume (only reachable when the waiter did not hold the
    // operation): its frame is destroyed rather than leaked.
    if (frame_)
        frame_.destroy();
}

AsyncStatus AsyncInfo::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

HResult AsyncInfo::ErrorCode() const {
    std::lock_guard lock(mutex_);
    if (status_ == AsyncStatus::Canceled)
        return HResults::ERROR_CANCELLED;
    if (status_ == AsyncStatus::Error)
        return CodeOf(error_);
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

void AsyncInfo::Wait() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return status_ != AsyncStatus::Started; });
}

bool AsyncInfo::IsFinished() const {
    std::lock_guard lock(mutex_);
    return status_ != AsyncStatus::Started;
}

bool AsyncInfo::Suspend(std::coroutine_handle<> frame) {
    Ref<ResumeContext> context = ResumeContext::Current();
    std::lock_guard lock(mutex_);
    if (status_ != AsyncStatus::Started)
        return false;
    frame_ = frame;
    context_ = std::move(context);
    return true;
}

void AsyncInfo::RunContinuation() {
    std::coroutine_handle<> frame;
    Ref<ResumeContext> context;
    {
        std::lock_guard lock(mutex_);
        frame = std::exchange(frame_, nullptr);
        context = std::move(context_);
    }
    if (!frame)
        return;
    if (!context) {
        frame.resume();
    } else if (!context->PostResume(frame)) {
        frame.destroy();
    }
}

void AsyncInfo::ThrowIfNotCompleted() const {
    std::exception_ptr error;
    {
        std::lock_guard lock(mutex_);
        switch (status_) {
            case AsyncStatus::Completed:
                return;
            case AsyncStatus::Started:
                throw Error(HResults::E_ILLEGAL_METHOD_CALL, "The operation has not finished.");
            case AsyncStatus::Canceled:
            case AsyncStatus::Error:
                error = error_;
                break;
        }
    }
    // Each waiter raises its own copy of a platform error while it still holds the operation:
    // the stored error stays with the operation, so no exception object is shared between the
    // thread that failed it and the threads that wait for it.
    try {
        std::rethrow_exception(error);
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
