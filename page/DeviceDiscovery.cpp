#include "page/MainPage.h"
#include "platform/foundation/Event.h"

namespace Vantorel {

using Windows::Foundation::WeakHandler;
using Windows::UI::Core::CoreDispatcherPriority;

void MainPage::MainGrid_Loaded(const ObjectRef&, const RoutedEventArgsRef&) {
    // The grid loads once per page; a repeated Loaded must not start a second watcher beside the
    // first or drop the connections already stored.
    if (deviceWatcher)
        return;

    audioPlaybackConnections = std::make_unique<std::map<hstring, Ref<AudioPlaybackConnection>>>();
    audioPlaybackDeviceNames = std::make_unique<std::map<hstring, hstring>>();
    const hstring selector = AudioPlaybackConnection::GetDeviceSelector();
    deviceWatcher = DeviceInformation::CreateWatcher(selector);
    deviceWatcher->Added(WeakHandler(this, &MainPage::DeviceWatcher_Added));
    deviceWatcher->Removed(WeakHandler(this, &MainPage::DeviceWatcher_Removed));
    deviceWatcher->Start();
}

Windows::Foundation::fire_and_forget MainPage::DeviceWatcher_Added(
    Ref<DeviceWatcher>, Ref<DeviceInformation> deviceInfo) {
    auto append = [page = Ref<MainPage>(this), deviceInfo] { page->devices->Append(deviceInfo); };
    co_await Dispatcher()->RunAsync(CoreDispatcherPriority::Normal, std::move(append));
}

}  // namespace Vantorel
