#pragma once

// Where a coroutine resumes after a wait. A thread that runs a dispatcher (the UI thread)
// installs its context; a wait begun there resumes through it. A wait begun on a thread
// without a context resumes inline on the thread that completes the awaited operation.

#include <coroutine>

#include "platform/foundation/Object.h"

namespace Windows::Foundation {

class ResumeContext : public Object {
  public:
    // Queues `frame` to resume on the context's thread, after everything queued before it at
    // normal priority. Returns false when the context refuses (it has shut down); the caller
    // then destroys the frame. A context that shuts down with the frame still queued destroys
    // it itself. Callable from any thread.
    virtual bool PostResume(std::coroutine_handle<> frame) noexcept = 0;

    // The context installed on the calling thread, or null.
    static Ref<ResumeContext> Current() noexcept;

  protected:
    // Installs (or, with null, removes) the calling thread's context.
    static void SetCurrent(ResumeContext* context) noexcept;
};

}  // namespace Windows::Foundation
