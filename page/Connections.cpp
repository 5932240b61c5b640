#include <exception>

#include "page/MainPage.h"

namespace Vantorel {

using Windows::Media::Audio::AudioPlaybackConnectionOpenResultStatus;

Windows::Foundation::fire_and_forget MainPage::OpenAudioPlaybackConnectionButtonButton_Click(
    ObjectRef, RoutedEventArgsRef) {
    const Ref<MainPage> page(this);  // the opening keeps its page across its waits
    const auto device = readSelectedDevice();
    if (!device)
        co_return;

    const hstring selectedDeviceId = device->id;
    const hstring deviceName = device->name;
    const auto selectedConnection = AudioPlaybackConnection::TryCreateFromId(selectedDeviceId);
    if (!selectedConnection) {
        setStateError(deviceName, u"device not supported");
        co_return;
    }

    setStateConnecting(deviceName);
    bool opened = false;
    try {
        co_await selectedConnection->StartAsync();
        const auto result = co_await selectedConnection->OpenAsync();
        opened = result && result->Status() == AudioPlaybackConnectionOpenResultStatus::Success;
    } catch (const std::exception&) {
        // A start or an open that fails, is cancelled or raises at the call ends the opening
        // like an unsuccessful result.
        opened = false;
    }

    if (opened) {
        storeConnection(selectedDeviceId, deviceName, selectedConnection);
        setStateConnected(deviceName);
    } else {
        setStateError(deviceName, u"attempt failed");
    }
}

void MainPage::storeConnection(const hstring& deviceId, const hstring& deviceName,
                               const Ref<AudioPlaybackConnection>& connection) {
    // With two openings of one device in flight, the first to succeed stays stored. The later
    // one is released unclosed: it stands for the same device's link, which closing it would
    // drop under the stored connection.
    if (!audioPlaybackConnections->try_emplace(deviceId, connection).second)
        return;
    audioPlaybackDeviceNames->insert_or_assign(deviceId, deviceName);
}

void MainPage::CloseAudioPlaybackConnectionButtonButton_Click(const ObjectRef&,
                                                              const RoutedEventArgsRef&) {
    const auto device = readSelectedDevice();
    if (!device)
        return;

    closeStoredConnection(device->id);
    setStateDisconnected(device->name);
}

void MainPage::closeStoredConnection(const hstring& deviceId) {
    const auto entry = audioPlaybackConnections->find(deviceId);
    if (entry == audioPlaybackConnections->end())
        return;

    // The entry is forgotten even when Close raises, so the map never holds a connection whose
    // closing was attempted; the error itself still reaches the platform.
    struct Forget {
        MainPage& page;
        const hstring& id;
        ~Forget() {
            page.audioPlaybackConnections->erase(id);
            page.audioPlaybackDeviceNames->erase(id);
        }
    };
    const auto connection = entry->second;
    const Forget forget{*this, deviceId};
    connection->Close();
}

Windows::Foundation::fire_and_forget MainPage::AudioPlaybackConnection_ConnectionStateChanged(
    Ref<AudioPlaybackConnection> sender, ObjectRef) {
    auto show = [page = Ref<MainPage>(this), sender] {
        for (const auto& [id, connection] : *page->audioPlaybackConnections) {
            if (connection != sender)
                continue;
            const hstring& name = page->audioPlaybackDeviceNames->at(id);
            if (sender->State() == Windows::Media::Audio::AudioPlaybackConnectionState::Closed) {
                page->setStateDisconnected(name);
            } else {
                page->setStateConnected(name);
            }
            return;
        }
    };
    co_await Dispatcher()->RunAsync(Windows::UI::Core::CoreDispatcherPriority::Normal,
                                    std::move(show));
}

}  // namespace Vantorel
