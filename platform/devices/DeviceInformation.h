#pragma once

// A device the watcher reported: its Id identifies it, its Name is the label shown to the user.
// Both are fixed when the backend creates the entry; readable from any thread.

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Devices::Enumeration {

class DeviceWatcher;

class DeviceInformation final : public Foundation::Object {
  public:
    DeviceInformation(Foundation::hstring id, Foundation::hstring name)
        : id_(std::move(id)), name_(std::move(name)) {}

    const Foundation::hstring& Id() const noexcept { return id_; }
    const Foundation::hstring& Name() const noexcept { return name_; }

    // A new watcher over the devices the selector names. It reports nothing before Start.
    // Raises when no device backend is installed.
    static Foundation::Ref<DeviceWatcher> CreateWatcher(const Foundation::hstring& selector);

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Devices.Enumeration.DeviceInformation";
    }

  private:
    Foundation::hstring id_;
    Foundation::hstring name_;
};

// The payload of a removal report: the Id of the device that has gone.
class DeviceInformationUpdate final : public Foundation::Object {
  public:
    explicit DeviceInformationUpdate(Foundation::hstring id) : id_(std::move(id)) {}
    const Foundation::hstring& Id() const noexcept { return id_; }
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Devices.Enumeration.DeviceInformationUpdate";
    }

  private:
    Foundation::hstring id_;
};

}  // namespace Windows::Devices::Enumeration
