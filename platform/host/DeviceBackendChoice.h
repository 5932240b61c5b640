#pragma once

// Which device backend the program uses: BlueZ when it is built in and the Bluetooth service
// is on the system bus; otherwise the simulated backend with a few demo devices whose openings
// succeed at once, so the window can be tried on any machine.

#include <memory>

#include "platform/devices/DeviceBackend.h"

namespace Vantorel::Host {

std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> ChooseDeviceBackend();

}  // namespace Vantorel::Host
