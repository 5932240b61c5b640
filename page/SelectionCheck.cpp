#include "page/MainPage.h"
#include "platform/foundation/Cast.h"

namespace Vantorel {

using Windows::Foundation::as;

void MainPage::DeviceListView_SelectionChanged(
    const ObjectRef&, const Ref<Windows::UI::Xaml::Controls::SelectionChangedEventArgs>&) {
    const auto selected = DeviceListView->SelectedItem();
    if (!selected)
        return;

    const auto device = as<DeviceInformation>(selected);
    const hstring id = device->Id();
    const hstring name = device->Name();
    if (audioPlaybackConnections->contains(id)) {
        setStateConnected(name);
        return;
    }
    if (!AudioPlaybackConnection::TryCreateFromId(id)) {
        setStateError(name, u"device not supported");
    } else {
        setStateDisconnected(name);
    }
}

}  // namespace Vantorel
