#pragma once

// Runs the UI thread's dispatcher inside Qt's event loop. A post from any thread wakes the loop
// with one queued Qt event (no timer, no polling); the event's handler runs the dispatcher's
// queue in bounded batches, each followed by Qt's own events, so the dispatcher's order
// (priority, then posting order) is kept and a flood of posts never starves the window. While
// an event is on its way, further posts add none.
//
// Lifetime: the pump lives on the UI thread. Its wake hook may outlive it (a platform thread may
// still post while the app closes): once the pump is gone the hook does nothing.

#include <QObject>
#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/core/CoreDispatcher.h"

namespace Backends::Widgets {

class DispatcherPump final : public QObject {
  public:
    explicit DispatcherPump(Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher);
    ~DispatcherPump() override;
    DispatcherPump(const DispatcherPump&) = delete;
    DispatcherPump& operator=(const DispatcherPump&) = delete;

    // Installs the wake hook on the dispatcher and wakes once for what was posted before.
    void Attach();
    // Any thread.
    void Wake();
    // Called around each batch the pump runs (UI thread); `ended` also after a batch that failed.
    void OnBatch(std::function<void()> began, std::function<void()> ended) {
        batchBegan_ = std::move(began);
        batchEnded_ = std::move(ended);
    }

  protected:
    bool event(QEvent* event) override;

  private:
    struct Link;

    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher_;
    std::shared_ptr<Link> link_;
    std::function<void()> batchBegan_, batchEnded_;
};

}  // namespace Backends::Widgets
