#pragma once

// Installs a new simulated device backend for the life of a test, and stops and uninstalls it
// at the end.

#include <memory>

#include "platform/backends/simulated/SimulatedDeviceBackend.h"

namespace Vantorel::Testing {

class InstalledSimulatedBackend {
  public:
    InstalledSimulatedBackend()
        : backend_(std::make_shared<Backends::Simulated::SimulatedDeviceBackend>()) {
        Windows::Devices::Backend::InstallDeviceBackend(backend_);
    }
    ~InstalledSimulatedBackend() {
        backend_->Stop();
        Windows::Devices::Backend::InstallDeviceBackend(nullptr);
    }
    InstalledSimulatedBackend(const InstalledSimulatedBackend&) = delete;
    InstalledSimulatedBackend& operator=(const InstalledSimulatedBackend&) = delete;

    Backends::Simulated::SimulatedDeviceBackend& operator*() const { return *backend_; }
    Backends::Simulated::SimulatedDeviceBackend* operator->() const { return backend_.get(); }
    const std::shared_ptr<Backends::Simulated::SimulatedDeviceBackend>& Shared() const {
        return backend_;
    }

  private:
    std::shared_ptr<Backends::Simulated::SimulatedDeviceBackend> backend_;
};

}  // namespace Vantorel::Testing
