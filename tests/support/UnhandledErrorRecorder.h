#pragma once

// Catches what reaches the platform's unhandled-error path while it lives, instead of the
// default (standard error, then exit), so a test can assert on an error that escaped app code.
// Restores the previous sink when destroyed.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/UnhandledError.h"

namespace Vantorel::Testing {

class UnhandledErrorRecorder {
  public:
    struct Entry {
        Windows::Foundation::HResult code;
        std::string message;
    };

    UnhandledErrorRecorder()
        : previous_(Windows::Foundation::SetUnhandledErrorSink(
              [this](Windows::Foundation::HResult code, const std::string& message) {
                  std::lock_guard lock(mutex_);
                  entries_.push_back({code, message});
              })) {}
    ~UnhandledErrorRecorder() { Windows::Foundation::SetUnhandledErrorSink(std::move(previous_)); }
    UnhandledErrorRecorder(const UnhandledErrorRecorder&) = delete;
    UnhandledErrorRecorder& operator=(const UnhandledErrorRecorder&) = delete;

    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Windows::Foundation::UnhandledErrorSink previous_;
};

}  // namespace Vantorel::Testing
