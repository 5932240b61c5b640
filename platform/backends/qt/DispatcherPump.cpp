#include "platform/backends/qt/DispatcherPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <atomic>
#include <mutex>

#include "platform/foundation/UnhandledError.h"

namespace Backends::Widgets {

namespace {
QEvent::Type WakeEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
}  // namespace

// Shared with the wake hook, which any thread may call while the pump goes away.
struct DispatcherPump::Link {
    std::mutex mutex;
    DispatcherPump* target = nullptr;  // under mutex; null once the pump is gone
    std::atomic<bool> wakePending{false};

    void Wake() {
        if (wakePending.exchange(true))
            return;
        std::lock_guard lock(mutex);
        if (target)
            QCoreApplication::postEvent(target, new QEvent(WakeEventType()));
    }
};

DispatcherPump::DispatcherPump(
    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher)
    : dispatcher_(std::move(dispatcher)), link_(std::make_shared<Link>()) {
    link_->target = this;
}

DispatcherPump::~DispatcherPump() {
    dispatcher_->SetWakeHook({});
    std::lock_guard lock(link_->mutex);
    link_->target = nullptr;
}

void DispatcherPump::Attach() {
    dispatcher_->SetWakeHook([link = link_] { link->Wake(); });
    Wake();
}

void DispatcherPump::Wake() {
    link_->Wake();
}

bool DispatcherPump::event(QEvent* event) {
    if (event->type() != WakeEventType())
        return QObject::event(event);
    // Cleared before running: a post made while the queue runs wakes again, so none is missed.
    link_->wakePending.store(false);
    // A bounded batch, then back to Qt's loop: a thread that keeps posting must not starve the
    // window's own events (a close among them). What is left wakes the pump again.
    constexpr int kBatch = 64;
    try {
        if (batchBegan_)
            batchBegan_();
        for (int ran = 0; ran < kBatch && dispatcher_->RunOne(); ++ran) {
        }
    } catch (...) {
        Windows::Foundation::ReportUnhandledError(std::current_exception());
    }
    try {
        if (batchEnded_)
            batchEnded_();
    } catch (...) {
        Windows::Foundation::ReportUnhandledError(std::current_exception());
    }
    if (!dispatcher_->IsIdle() && !dispatcher_->IsShutDown())
        Wake();
    return true;
}

}  // namespace Backends::Widgets
