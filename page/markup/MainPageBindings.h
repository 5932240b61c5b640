/*
 * Gives the page binding and the row binding one shape: Connect takes elements, SetDataRoot takes
 * data, and Update_ sends values down through the setters. References that would lead back to an
 * owner are weak, namely the page in one class and the row's panel in the other. The remaining
 * element and data references are strong and stay null until Connect or SetDataRoot fills them.
 */
#pragma once

// The page's compiled bindings: the page binding makes `devices` the list's items source once,
// when the page raises Loading; each row's binding shows its device's name.

#include <cstdint>

#include "page/MainPage.h"
#include "platform/ui/xaml/controls/ContainerContentChangingEventArgs.h"
#include "platform/ui/xaml/controls/IDataTemplateExtension.h"
#include "platform/ui/xaml/controls/ItemsControl.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/markup/IDataTemplateComponent.h"

namespace Vantorel {

// What the page can ask of a binding without knowing its concrete class. The virtual base lets a
// class that also implements connector interfaces share one Object with them, as long as they
// derive from it virtually too.
class MainPage::IMainPage_Bindings : public virtual Windows::Foundation::Object {
  public:
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void StopTracking() = 0;
    virtual void DisconnectUnloadedObject(std::int32_t connectionId) = 0;
};

// Static functions without state, used by both bindings, so the writes to controls are all in one
// place.
class MainPage::XamlBindingSetters {
  public:
    // Neither binding of the page passes a target-null value (null).
    static void Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(
        const Ref<Windows::UI::Xaml::Controls::ItemsControl>& obj, const ObjectRef& value,
        const hstring* targetNullValue);
    static void Set_Windows_UI_Xaml_Controls_TextBlock_Text(
        const Ref<Windows::UI::Xaml::Controls::TextBlock>& obj, const hstring& value,
        const hstring* targetNullValue);
};

class MainPage::MainPage_obj1_Bindings final
    : public Windows::UI::Xaml::Markup::IComponentConnector,
      public MainPage::IMainPage_Bindings {
  public:
    MainPage_obj1_Bindings() = default;

    void Connect(std::int32_t connectionId, const ObjectRef& target) override;
    void Initialize() override;
    void Update() override;
    void StopTracking() override;
    void DisconnectUnloadedObject(std::int32_t connectionId) override;
    // Returns false and keeps the earlier root when given null; otherwise the object must be a
    // MainPage.
    bool SetDataRoot(const ObjectRef& newDataRoot);
    // Has the signature of a Loading handler but uses neither argument; it just runs Initialize.
    void Loading(const Ref<Windows::UI::Xaml::FrameworkElement>& src, const ObjectRef& data);

  private:
    void Update_(const Ref<MainPage>& obj, std::int32_t phase);
    void Update_devices(
        const Ref<Windows::Foundation::Collections::IObservableVector<DeviceInformation>>& obj,
        std::int32_t phase);

    // The page owns this object; the way back is weak.
    Windows::Foundation::WeakRef<MainPage> dataRoot;
    // Set by Update and read by Initialize, so Initialize writes the values no more than once.
    bool initialized = false;
    // Only bit 31 is set, so this word can't be confused with phase 0, whose word is 1, yet it
    // passes the phase test as well.
    static constexpr std::int32_t NOT_PHASED = INT32_MIN;  // 1 << 31
    static constexpr std::int32_t DATA_CHANGED = 1 << 30;
    Ref<Windows::UI::Xaml::Controls::ListView> obj3;
};

class MainPage::MainPage_obj7_Bindings final
    : public Windows::UI::Xaml::IDataTemplateExtension,
      public Windows::UI::Xaml::Markup::IDataTemplateComponent,
      public Windows::UI::Xaml::Markup::IComponentConnector,
      public MainPage::IMainPage_Bindings {
  public:
    MainPage_obj7_Bindings() = default;

    void Connect(std::int32_t connectionId, const ObjectRef& target) override;
    void DataContextChangedHandler(const Ref<Windows::UI::Xaml::FrameworkElement>& sender,
                                   const Ref<Windows::UI::Xaml::DataContextChangedEventArgs>& args);
    bool ProcessBinding(std::uint32_t phase) override;
    std::int32_t ProcessBindings(
        const Ref<Windows::UI::Xaml::Controls::ContainerContentChangingEventArgs>& args) override;
    void ResetTemplate() override;
    // The item index is not used, and nextPhase is purely an output: it is set to -1 whatever it
    // held before.
    void ProcessBindings(const ObjectRef& item, std::int32_t itemIndex, std::int32_t phase,
                         std::int32_t& nextPhase) override;
    void Recycle() override;
    void Initialize() override;
    void Update() override;
    void StopTracking() override;
    void DisconnectUnloadedObject(std::int32_t connectionId) override;
    bool SetDataRoot(const ObjectRef& newDataRoot);

  private:
    friend class MainPage;  // subscribes DataContextChangedHandler and keeps its token here

    void Update_(const Ref<DeviceInformation>& obj, std::int32_t phase);
    void Update_Name(const hstring& obj, std::int32_t phase);

    // Strong, unlike the page binding's root: the entry does not lead back to this object, and the
    // row needs it for a later Update.
    Ref<DeviceInformation> dataRoot;
    bool initialized = false;
    static constexpr std::int32_t NOT_PHASED = INT32_MIN;  // 1 << 31
    static constexpr std::int32_t DATA_CHANGED = 1 << 30;
    // Goes from false to true at the first phase 0 and never back, so the token is used for one
    // removal at most.
    bool removedDataContextHandler = false;
    // Weak because the panel's event holds a handler that holds this object; a strong reference
    // would close a cycle and keep both alive.
    Windows::Foundation::WeakRef<Windows::UI::Xaml::Controls::StackPanel> obj7;
    Ref<Windows::UI::Xaml::Controls::TextBlock> obj8;
    // Filled in by the page when it subscribes, which has to happen before the first phase 0 hands
    // it back to the panel.
    Windows::Foundation::EventRegistrationToken dataContextChangedToken;
};

}  // namespace Vantorel
