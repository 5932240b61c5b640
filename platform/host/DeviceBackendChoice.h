#pragma once

// Which device backend the program uses: BlueZ when it is built in, whether or not the
// Bluetooth service is on the system bus (without it the list stays empty and standard error
// says why); built without BlueZ, the simulated backend with a few demo devices whose openings
// succeed at once. scripts/run.sh starts a fake BlueZ on machines without Bluetooth.

#include <memory>

#include "platform/devices/DeviceBackend.h"

namespace Vantorel::Host {

std::shared_ptr<Windows::Devices::Backend::IDeviceBackend> ChooseDeviceBackend();

}  // namespace Vantorel::Host
