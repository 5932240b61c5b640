#pragma once

// Reports devices that match a selector: Added once per device found present, Removed once per
// device gone. Reports are raised on the device backend's own thread (a platform thread), never
// on the UI thread, one at a time and in the order the backend observed them. Handlers may be
// added and removed from any thread. The watcher reports until the backend stops (at shutdown);
// it has no Stop of its own.

#include "platform/devices/DeviceInformation.h"
#include "platform/foundation/Event.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

#include <atomic>

namespace Windows::Devices::Enumeration {

class DeviceWatcher final : public Foundation::Object {
  public:
    using AddedHandler = Foundation::TypedEventHandler<DeviceWatcher, DeviceInformation>;
    using RemovedHandler = Foundation::TypedEventHandler<DeviceWatcher, DeviceInformationUpdate>;

    explicit DeviceWatcher(Foundation::hstring selector) : selector_(std::move(selector)) {}

    Foundation::EventRegistrationToken Added(AddedHandler handler) {
        return added_.add(std::move(handler));
    }
    void Added(Foundation::EventRegistrationToken token) { added_.remove(token); }
    Foundation::EventRegistrationToken Removed(RemovedHandler handler) {
        return removed_.add(std::move(handler));
    }
    void Removed(Foundation::EventRegistrationToken token) { removed_.remove(token); }

    // Asks the backend to begin reporting. Reports may arrive before Start returns. A second
    // Start raises E_ILLEGAL_METHOD_CALL.
    void Start();

    const Foundation::hstring& Selector() const noexcept { return selector_; }

    // Backend side: raise a report on the calling (backend) thread. An error from a handler
    // goes to the unhandled-error path, as for any app handler the platform calls.
    void ReportAdded(const Foundation::Ref<DeviceInformation>& device);
    void ReportRemoved(const Foundation::Ref<DeviceInformationUpdate>& update);

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Devices.Enumeration.DeviceWatcher";
    }

  private:
    Foundation::hstring selector_;
    Foundation::TypedEvent<DeviceWatcher, DeviceInformation> added_;
    Foundation::TypedEvent<DeviceWatcher, DeviceInformationUpdate> removed_;
    std::atomic<bool> started_{false};
};

}  // namespace Windows::Devices::Enumeration
