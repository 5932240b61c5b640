/*
 * Keeps one owning reference per thread to its resume context; replacing or clearing it releases
 * the previous one.
 */
#include "platform/foundation/ResumeContext.h"

namespace Windows::Foundation {

namespace {
thread_local Ref<ResumeContext> tCurrent;
}

Ref<ResumeContext> ResumeContext::Current() noexcept {
    return tCurrent;
}

void ResumeContext::SetCurrent(ResumeContext* context) noexcept {
    tCurrent = Ref<ResumeContext>(context);
}

}  // namespace Windows::Foundation
