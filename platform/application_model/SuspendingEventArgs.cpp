/*
 * Counts deferrals as they are handed out and completed, using atomics so that handlers may
 * complete them from another thread.
 */
#include "platform/application_model/SuspendingEventArgs.h"

namespace Windows::ApplicationModel {

using Foundation::Ref;

Ref<SuspendingDeferral> SuspendingOperation::GetDeferral() {
    taken_.fetch_add(1, std::memory_order_acq_rel);
    return Foundation::make<SuspendingDeferral>(Ref<SuspendingOperation>(this));
}

void SuspendingDeferral::Complete() {
    // exchange returns the old value, so when two calls race, just one sees false and goes on to
    // count.
    if (completed_.exchange(true, std::memory_order_acq_rel))
        return;
    operation_->completed_.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace Windows::ApplicationModel
