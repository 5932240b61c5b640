#pragma once

// A process-wide slot for one installed backend: the host installs it before the app starts,
// the platform reads it from any thread.

#include <memory>
#include <mutex>

namespace Windows::Foundation {

template <class Backend>
class BackendSlot {
  public:
    void Install(std::shared_ptr<Backend> backend) {
        std::lock_guard lock(mutex_);
        backend_ = std::move(backend);
    }
    std::shared_ptr<Backend> Installed() const {
        std::lock_guard lock(mutex_);
        return backend_;
    }

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<Backend> backend_;
};

}  // namespace Windows::Foundation
