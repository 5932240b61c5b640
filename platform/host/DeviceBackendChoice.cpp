#include "platform/host/DeviceBackendChoice.h"

#ifdef VANTOREL_WITH_BLUEZ_BACKEND
#include "platform/backends/bluez/BluezDeviceBackend.h"
#else
#include "platform/backends/simulated/SimulatedDeviceBackend.h"
#endif

namespace Vantorel::Host {

#ifdef VANTOREL_WITH_BLUEZ_BACKEND

// Without a Bluetooth service the backend lists nothing and says so itself.
std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> ChooseDeviceBackend() {
    return std::make_shared<Backends::Bluez::BluezDeviceBackend>();
}

#else

// Built without BlueZ: a few demo devices whose openings succeed at once.
std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> ChooseDeviceBackend() {
    using Backends::Simulated::SimulatedDeviceBackend;
    auto backend = std::make_shared<SimulatedDeviceBackend>();
    backend->AddDevice(u"demo-phone", u"Demo Phone");
    backend->AddDevice(u"demo-tablet", u"Tom & Jerry's Tablet");
    backend->AddDevice(u"demo-car", u"Car Kit (not a playback source)");
    backend->SetSupported(u"demo-car", false);
    backend->SetAutoComplete(SimulatedDeviceBackend::OpenStatus::Success);
    return backend;
}

#endif

}  // namespace Vantorel::Host
