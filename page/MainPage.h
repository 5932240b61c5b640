#pragma once

// The connection page: lists the devices the watcher reports, checks the selected one, opens
// and closes audio playback connections, and shows the outcome in two buttons and a status
// line. All of its state lives on the UI thread; watcher reports are posted there.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/devices/DeviceInformation.h"
#include "platform/devices/DeviceWatcher.h"
#include "platform/foundation/Async.h"
#include "platform/foundation/ObservableVector.h"
#include "platform/foundation/String.h"
#include "platform/media/audio/AudioPlaybackConnection.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "platform/ui/xaml/interop/TypeName.h"
#include "platform/ui/xaml/markup/IComponentConnector.h"

namespace Vantorel {

class MainPage final : public Windows::UI::Xaml::Controls::Page,
                       public Windows::UI::Xaml::Markup::IComponentConnector,
                       public Windows::UI::Xaml::Markup::IComponentConnector2 {
  public:
    MainPage();
    ~MainPage() override;

    void InitializeComponent();
    void Connect(std::int32_t connectionId,
                 const Windows::Foundation::Ref<Windows::Foundation::Object>& target) override;
    Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IComponentConnector> GetBindingConnector(
        std::int32_t connectionId,
        const Windows::Foundation::Ref<Windows::Foundation::Object>& target) override;

    const char* GetRuntimeClassName() const noexcept override { return "Vantorel.MainPage"; }
    static Windows::UI::Xaml::Interop::TypeName TypeName() {
        return {u"Vantorel.MainPage", Windows::UI::Xaml::Interop::TypeKind::Custom};
    }

  private:
    class IMainPage_Bindings;
    class MainPage_obj1_Bindings;
    class MainPage_obj7_Bindings;
    class XamlBindingSetters;

    using DeviceInformation = Windows::Devices::Enumeration::DeviceInformation;
    using DeviceInformationUpdate = Windows::Devices::Enumeration::DeviceInformationUpdate;
    using DeviceWatcher = Windows::Devices::Enumeration::DeviceWatcher;
    using AudioPlaybackConnection = Windows::Media::Audio::AudioPlaybackConnection;
    using hstring = Windows::Foundation::hstring;
    template <class T>
    using Ref = Windows::Foundation::Ref<T>;
    using ObjectRef = Ref<Windows::Foundation::Object>;
    using RoutedEventArgsRef = Ref<Windows::UI::Xaml::RoutedEventArgs>;

    // Display states: each writes the two buttons and the status line, all five every time.
    void setStateConnected(const hstring& deviceId);
    void setStateDisconnected(const hstring& deviceId);
    void setStateConnecting(const hstring& deviceId);
    void setStateError(const hstring& deviceId, const hstring& error);
    void showDisplayState(const hstring& openCaption, bool openEnabled, bool closeEnabled,
                          const hstring& status);

    // Device discovery and removal.
    void MainGrid_Loaded(const ObjectRef& sender, const RoutedEventArgsRef& e);
    Windows::Foundation::fire_and_forget DeviceWatcher_Added(Ref<DeviceWatcher> sender,
                                                             Ref<DeviceInformation> deviceInfo);
    Windows::Foundation::fire_and_forget DeviceWatcher_Removed(
        Ref<DeviceWatcher> sender, Ref<DeviceInformationUpdate> deviceInfoUpdate);
    void removeDevice(const Ref<DeviceInformationUpdate>& deviceInfoUpdate);

    // The device selected in the list, its Id read before its Name; nothing when none is.
    struct SelectedDevice {
        hstring id;
        hstring name;
    };
    std::optional<SelectedDevice> readSelectedDevice() const;

    // The selection check, opening and closing.
    void DeviceListView_SelectionChanged(
        const ObjectRef& sender,
        const Ref<Windows::UI::Xaml::Controls::SelectionChangedEventArgs>& e);
    Windows::Foundation::fire_and_forget OpenAudioPlaybackConnectionButtonButton_Click(
        ObjectRef sender, RoutedEventArgsRef e);
    void CloseAudioPlaybackConnectionButtonButton_Click(const ObjectRef& sender,
                                                        const RoutedEventArgsRef& e);
    void storeConnection(const hstring& deviceId, const hstring& deviceName,
                         const Ref<AudioPlaybackConnection>& connection);
    void closeStoredConnection(const hstring& deviceId);

    // Never subscribed: no connection event exists. Kept so a later connection-state event can
    // drive the display without reshaping the page.
    Windows::Foundation::fire_and_forget AudioPlaybackConnection_ConnectionStateChanged(
        Ref<AudioPlaybackConnection> sender, ObjectRef args);

    template <class Map>
    using Optional = std::unique_ptr<Map>;  // absent until MainGrid has loaded

    Ref<Windows::Foundation::Collections::IObservableVector<DeviceInformation>> devices;
    Optional<std::map<hstring, Ref<AudioPlaybackConnection>>> audioPlaybackConnections;
    Optional<std::map<hstring, hstring>> audioPlaybackDeviceNames;
    Ref<DeviceWatcher> deviceWatcher;
    Ref<Windows::UI::Xaml::Controls::Grid> MainGrid;
    Ref<Windows::UI::Xaml::Controls::ListView> DeviceListView;
    Ref<Windows::UI::Xaml::Controls::Button> OpenAudioPlaybackConnectionButtonButton;
    Ref<Windows::UI::Xaml::Controls::Button> CloseAudioPlaybackConnectionButtonButton;
    Ref<Windows::UI::Xaml::Controls::TextBlock> ConnectionState;
    bool _contentLoaded = false;
    Ref<IMainPage_Bindings> Bindings;
};

}  // namespace Vantorel
