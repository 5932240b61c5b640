#include "page/MainPage.h"

namespace Vantorel {

using Windows::UI::Core::CoreDispatcherPriority;

Windows::Foundation::fire_and_forget MainPage::DeviceWatcher_Removed(
    Ref<DeviceWatcher>, Ref<DeviceInformationUpdate> deviceInfoUpdate) {
    auto remove = [page = Ref<MainPage>(this), deviceInfoUpdate] {
        page->removeDevice(deviceInfoUpdate);
    };
    co_await Dispatcher()->RunAsync(CoreDispatcherPriority::Normal, std::move(remove));
}

void MainPage::removeDevice(const Ref<DeviceInformationUpdate>& deviceInfoUpdate) {
    for (std::uint32_t index = 0; index < devices->Size(); ++index) {
        if (devices->GetAt(index)->Id() == deviceInfoUpdate->Id()) {
            devices->RemoveAt(index);
            break;
        }
    }
    closeStoredConnection(deviceInfoUpdate->Id());
}

}  // namespace Vantorel
