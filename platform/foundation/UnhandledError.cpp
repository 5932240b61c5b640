/*
 * Turns an escaped exception into a code and a message and hands them to the installed sink, or to
 * the default one, which ends the process.
 */
#include "platform/foundation/UnhandledError.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace Windows::Foundation {

namespace {
std::mutex gMutex;
UnhandledErrorSink gSink;

void DefaultSink(HResult code, const std::string& message) {
    std::fprintf(stderr, "vantorel: unhandled error %s: %s\n", FormatHResult(code).c_str(),
                 message.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}
}  // namespace

void ReportUnhandledError(std::exception_ptr error) noexcept {
    const HResult code = CodeOf(error);
    std::string message;
    // If building the message throws, the report goes on with the code and an empty message.
    try {
        message = MessageOf(error);
    } catch (...) {
    }
    // The sink is copied under the lock and called outside it, so a sink may itself call
    // SetUnhandledErrorSink without deadlocking.
    UnhandledErrorSink sink;
    {
        std::lock_guard lock(gMutex);
        sink = gSink;
    }
    if (!sink) {
        DefaultSink(code, message);
        return;
    }
    try {
        sink(code, message);
    } catch (...) {
        DefaultSink(code, message);
    }
}

UnhandledErrorSink SetUnhandledErrorSink(UnhandledErrorSink sink) {
    std::lock_guard lock(gMutex);
    return std::exchange(gSink, std::move(sink));
}

}  // namespace Windows::Foundation
