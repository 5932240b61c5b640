// The app in its Qt window, as the vantorel program shows it, with simulated phones whose names
// come from several scripts and whose openings succeed at once: what the screen-reader test
// drives through the accessibility bus.

#include <memory>
#include <string>
#include <vector>

#include "app/Package.h"
#include "app/Start.h"
#include "platform/backends/qt/QtUi.h"
#include "platform/backends/simulated/SimulatedDeviceBackend.h"
#include "platform/devices/DeviceBackend.h"
#include "platform/ui/xaml/UiBackend.h"

int main(int argc, char** argv) {
    using Backends::Simulated::SimulatedDeviceBackend;
    Vantorel::RegisterPackageResources();
    Windows::UI::Xaml::InstallUiBackend(
        std::make_shared<Backends::Widgets::QtUi>(std::vector<std::string>(argv, argv + argc)));
    auto devices = std::make_shared<SimulatedDeviceBackend>();
    devices->AddDevice(u"pixel", u"Pixel 7");
    devices->AddDevice(u"hindi", u"\u0930\u093e\u091c \u0915\u093e \u092b\u093c\u094b\u0928");
    devices->AddDevice(u"chinese", u"\u534e\u4e3a\u624b\u673a");
    devices->AddDevice(u"arabic", u"\u0647\u0627\u062a\u0641 \u0633\u0627\u0631\u0629");
    devices->AddDevice(u"long", u"A phone with a very long name that is much wider than the list "
                                u"in the window, typing yp to show descenders");
    devices->SetAutoComplete(SimulatedDeviceBackend::OpenStatus::Success);
    Windows::Devices::Backend::InstallDeviceBackend(devices);
    return Vantorel::RunProgram(argc, argv);
}
