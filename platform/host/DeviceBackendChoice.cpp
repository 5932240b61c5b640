#include "platform/host/DeviceBackendChoice.h"

#include <cstdio>

#include "platform/backends/simulated/SimulatedDeviceBackend.h"

#ifdef VANTOREL_WITH_BLUEZ_BACKEND
#include "platform/backends/bluez/BluezDeviceBackend.h"
#include "platform/host/BluezPresence.h"
#endif

namespace Vantorel::Host {

namespace {

std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> DemoDevices() {
    using Backends::Simulated::SimulatedDeviceBackend;
    auto backend = std::make_shared<SimulatedDeviceBackend>();
    backend->AddDevice(u"demo-phone", u"Demo Phone");
    backend->AddDevice(u"demo-tablet", u"Tom & Jerry's Tablet");
    backend->AddDevice(u"demo-car", u"Car Kit (not a playback source)");
    backend->SetSupported(u"demo-car", false);
    backend->SetAutoComplete(SimulatedDeviceBackend::OpenStatus::Success);
    return backend;
}

}  // namespace

std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> ChooseDeviceBackend() {
#ifdef VANTOREL_WITH_BLUEZ_BACKEND
    if (BluezIsOnSystemBus())
        return std::make_shared<Windows::Devices::Backend::Bluez::BluezDeviceBackend>();
    std::fputs("vantorel: no Bluetooth service on the system bus; showing demo devices.\n", stderr);
#endif
    return DemoDevices();
}

}  // namespace Vantorel::Host
