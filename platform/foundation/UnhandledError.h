#pragma once

// The platform's unhandled-error path: an error that escapes app code the platform called (an
// event handler, an override, a fire-and-forget coroutine) is written to standard error with
// its code and message, and the app ends with a failure status. Tests install a sink instead.

#include <exception>
#include <functional>
#include <string>

#include "platform/foundation/Error.h"

namespace Windows::Foundation {

void ReportUnhandledError(std::exception_ptr error) noexcept;

using UnhandledErrorSink = std::function<void(HResult code, const std::string& message)>;

// Replaces the sink; an empty sink restores the default (stderr, then exit with failure).
// Returns the previous sink.
UnhandledErrorSink SetUnhandledErrorSink(UnhandledErrorSink sink);

// Runs `body`; an error escaping it goes to the unhandled-error path.
template <class F>
void InvokeAppCode(F&& body) noexcept {
    try {
        body();
    } catch (...) {
        ReportUnhandledError(std::current_exception());
    }
}

}  // namespace Windows::Foundation
