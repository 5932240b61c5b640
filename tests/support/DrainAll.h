#pragma once

// Waits until the simulated device backend's thread and the UI thread are both idle: each may
// hand the other work (a report posts to the UI thread, a press starts an opening), so one
// drain of each is not enough. Never sleeps.

#include "platform/backends/simulated/SimulatedDeviceBackend.h"
#include "platform/ui/core/CoreDispatcher.h"

namespace Vantorel::Testing {

// `drainUi` returns when the UI thread is idle: UiThread::Drain, or RunUntilIdle when the test
// thread is the UI thread.
template <class DrainUi>
void DrainAll(const Backends::Simulated::SimulatedDeviceBackend& backend, DrainUi&& drainUi) {
    for (;;) {
        backend.Drain();
        const auto before = backend.WorkItemsRun();
        drainUi();
        // The backend did nothing while the UI thread drained, so it gave that thread nothing.
        if (backend.IsIdle() && backend.WorkItemsRun() == before)
            return;
    }
}

}  // namespace Vantorel::Testing
