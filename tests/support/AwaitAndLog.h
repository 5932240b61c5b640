#pragma once

// A fire-and-forget wait that writes "resumed" to `log` when it goes on after `action`, for
// tests of where and in which order waits resume. The log is read on the thread it resumes on.

#include <string>
#include <vector>

#include "platform/foundation/Async.h"

namespace Vantorel::Testing {

inline Windows::Foundation::fire_and_forget AwaitAndLog(
    Windows::Foundation::Ref<Windows::Foundation::IAsyncAction> action,
    std::vector<std::string>& log) {
    co_await action;
    log.push_back("resumed");
}

}  // namespace Vantorel::Testing
