// The vantorel program: makes the app's packaged markup known, installs the Qt window and a
// device backend, then starts the app.

#include <memory>
#include <string>
#include <vector>

#include "app/Package.h"
#include "app/Start.h"
#include "platform/backends/qt/QtUi.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/host/DeviceBackendChoice.h"
#include "platform/ui/xaml/UiBackend.h"

int main(int argc, char** argv) {
    Vantorel::RegisterPackageResources();
    Windows::UI::Xaml::InstallUiBackend(
        std::make_shared<Backends::Widgets::QtUi>(std::vector<std::string>(argv, argv + argc)));
    Windows::Devices::Backend::InstallDeviceBackend(Vantorel::Host::ChooseDeviceBackend());
    return Vantorel::RunProgram(argc, argv);
}
