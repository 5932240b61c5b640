// The vantorel program: makes the app's packaged markup known, installs the Qt window and a
// device backend, then starts the app. Where no window can be shown it says so and starts
// nothing.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Package.h"
#include "app/Start.h"
#include "platform/backends/qt/QtUi.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/foundation/Error.h"
#include "platform/host/DeviceBackendChoice.h"
#include "platform/ui/xaml/UiBackend.h"

int main(int argc, char** argv) {
    auto window =
        std::make_shared<Backends::Widgets::QtUi>(std::vector<std::string>(argv, argv + argc));
    try {
        window->OpenDisplay();
    } catch (const Windows::Foundation::Error& error) {
        std::fprintf(stderr, "vantorel: %s\n", error.what());
        return EXIT_FAILURE;
    }
    Vantorel::RegisterPackageResources();
    Windows::UI::Xaml::InstallUiBackend(window);
    Windows::Devices::Backend::InstallDeviceBackend(Vantorel::Host::ChooseDeviceBackend());
    return Vantorel::RunProgram(argc, argv);
}
