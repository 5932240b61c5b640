/*
 * Pushes the page's data into its controls for two kinds of binding, one for the page and one for
 * a list row. Connect stores the elements, SetDataRoot stores the data, and Update_ passes the
 * values through a per-property step to a setter. The page binding runs once from Loading. A row
 * is updated by DataContextChangedHandler at first, and from its first phase 0 on by
 * ProcessBindings, which removes that handler.
 */
#include "page/markup/MainPageBindings.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"

namespace Vantorel {

using Windows::Foundation::as;
using Windows::UI::Xaml::Controls::ListView;
using Windows::UI::Xaml::Controls::StackPanel;
using Windows::UI::Xaml::Controls::TextBlock;

namespace {
// An update step runs for the unphased update and for phase 0.
constexpr bool PhaseTestPasses(std::int32_t phase) {
    // Takes a phase word, not a phase number. The mask keeps bits 31 and 0: NOT_PHASED is
    // 0x80000000 and passes, phase 0 arrives as 1 and passes, phase 1 arrives as 2 and gives 0. A
    // bare 0 fails too, so phase numbers must go through PhaseWord first.
    return (static_cast<std::uint32_t>(phase) & 0x80000001u) != 0;
}

// The phase word of phase p: bit (p AND 31).
constexpr std::int32_t PhaseWord(std::int32_t phase) {
    // Phase 3 gives 1u << 3 = 8. Masking with 31 keeps the shift below the width of the type, so
    // phase 32 wraps round to bit 0 and gives 1. The shift is done unsigned because bit 31 is the
    // sign bit of the result.
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(phase) & 31u));
}

// Shared by both bindings' DisconnectUnloadedObject: neither has an element that can be unloaded
// on its own, so a call with any id ends in this exception.
[[noreturn]] void NoUnloadableElements() {
    Windows::Foundation::ThrowInvalidArgument("No unloadable elements to disconnect.");
}
}  // namespace

// Setters ------------------------------------------------------------------------------------

void MainPage::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(
    const Ref<Windows::UI::Xaml::Controls::ItemsControl>& obj, const ObjectRef& value,
    const hstring*) {
    // The third parameter is left unread, so a null value reaches the control as null and is not
    // replaced by a substitute.
    obj->ItemsSource(value);
}

void MainPage::XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(
    const Ref<TextBlock>& obj, const hstring& value, const hstring*) {
    obj->Text(value);
}

// The page binding ---------------------------------------------------------------------------

void MainPage::MainPage_obj1_Bindings::Connect(std::int32_t connectionId, const ObjectRef& target) {
    // Other ids are ignored. The list is kept here as well as in the page, because Update_devices
    // needs it without going through the page.
    if (connectionId == 3)
        obj3 = as<ListView>(target);
}

void MainPage::MainPage_obj1_Bindings::Initialize() {
    // Update sets the flag, so a second Initialize does nothing, while a direct call to Update
    // always writes the values again.
    if (!initialized)
        Update();
}

void MainPage::MainPage_obj1_Bindings::Update() {
    // The weak root is turned into a strong reference for the length of the call. If the page is
    // gone it is null, and Update_ then does nothing, though the flag below is still set.
    Update_(dataRoot.get(), NOT_PHASED);
    initialized = true;
}

void MainPage::MainPage_obj1_Bindings::StopTracking() {}

void MainPage::MainPage_obj1_Bindings::DisconnectUnloadedObject(std::int32_t) {
    NoUnloadableElements();
}

bool MainPage::MainPage_obj1_Bindings::SetDataRoot(const ObjectRef& newDataRoot) {
    // A null root is refused and the earlier one stays in place.
    if (!newDataRoot)
        return false;
    dataRoot = Windows::Foundation::WeakRef<MainPage>(as<MainPage>(newDataRoot).get());
    return true;
}

void MainPage::MainPage_obj1_Bindings::Loading(const Ref<Windows::UI::Xaml::FrameworkElement>&,
                                               const ObjectRef&) {
    Initialize();
}

void MainPage::MainPage_obj1_Bindings::Update_(const Ref<MainPage>& obj, std::int32_t phase) {
    if (obj && PhaseTestPasses(phase))
        Update_devices(obj->devices, phase);
}

void MainPage::MainPage_obj1_Bindings::Update_devices(
    const Ref<Windows::Foundation::Collections::IObservableVector<DeviceInformation>>& obj,
    std::int32_t phase) {
    // Without the list from Connect there is nothing to write to, so the step is skipped. The
    // vector itself becomes the items source, so later additions and removals reach the list
    // without another update.
    if (PhaseTestPasses(phase) && obj3)
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_ItemsControl_ItemsSource(obj3, obj,
                                                                                  nullptr);
}

// A row's binding ----------------------------------------------------------------------------

void MainPage::MainPage_obj7_Bindings::Connect(std::int32_t connectionId, const ObjectRef& target) {
    // Id 7 is the row's root panel and id 8 the text block that shows the name.
    switch (connectionId) {
        case 7:
            obj7 = Windows::Foundation::WeakRef<StackPanel>(as<StackPanel>(target).get());
            break;
        case 8:
            obj8 = as<TextBlock>(target);
            break;
        default:
            break;
    }
}

void MainPage::MainPage_obj7_Bindings::DataContextChangedHandler(
    const Ref<Windows::UI::Xaml::FrameworkElement>&,
    const Ref<Windows::UI::Xaml::DataContextChangedEventArgs>& args) {
    // A null data context leaves the earlier entry and its text in place, since SetDataRoot
    // returns false and Update is not called.
    if (SetDataRoot(args->NewValue()))
        Update();
}

bool MainPage::MainPage_obj7_Bindings::ProcessBinding(std::uint32_t) {
    Windows::Foundation::ThrowNotImplemented();
}

std::int32_t MainPage::MainPage_obj7_Bindings::ProcessBindings(
    const Ref<Windows::UI::Xaml::Controls::ContainerContentChangingEventArgs>& args) {
    // Stays -1 through the overload below, which tells the list that the row needs no further
    // phase.
    std::int32_t nextPhase = -1;
    const ObjectRef item = args->Item();
    const std::int32_t itemIndex = args->ItemIndex();
    const auto phase = static_cast<std::int32_t>(args->Phase());
    ProcessBindings(item, itemIndex, phase, nextPhase);
    return nextPhase;
}

void MainPage::MainPage_obj7_Bindings::ResetTemplate() {}

void MainPage::MainPage_obj7_Bindings::ProcessBindings(const ObjectRef& item, std::int32_t,
                                                       std::int32_t phase,
                                                       std::int32_t& nextPhase) {
    nextPhase = -1;
    // Phase 0 is where a row gets a new item, so the stored entry changes here and not in later
    // phases.
    if (phase == 0) {
        nextPhase = -1;
        if (item)
            dataRoot = as<DeviceInformation>(item);
        // From here on the list feeds the row through phases, so the data context handler is taken
        // off; otherwise one change of item could write the text twice. The flag makes this happen
        // once, however often the row is reused.
        if (!removedDataContextHandler) {
            removedDataContextHandler = true;
            // The panel is held weakly and may be gone, in which case there is nothing left to
            // unsubscribe from.
            if (const auto root = obj7.get())
                root->DataContextChanged(dataContextChangedToken);
        }
        initialized = true;
    }
    // Phase 0 becomes word 1 and writes the name. Phase 1 becomes word 2, which fails the phase
    // test, so later phases change nothing.
    Update_(as<DeviceInformation>(item), PhaseWord(phase));
}

// A recycled row keeps its entry and its text until the next phase 0; the list bounds how many
// recycled rows it keeps, so this holds only a few removed devices.
void MainPage::MainPage_obj7_Bindings::Recycle() {}

void MainPage::MainPage_obj7_Bindings::Initialize() {
    if (!initialized)
        Update();
}

void MainPage::MainPage_obj7_Bindings::Update() {
    Update_(dataRoot, NOT_PHASED);
    initialized = true;
}

void MainPage::MainPage_obj7_Bindings::StopTracking() {}

void MainPage::MainPage_obj7_Bindings::DisconnectUnloadedObject(std::int32_t) {
    NoUnloadableElements();
}

bool MainPage::MainPage_obj7_Bindings::SetDataRoot(const ObjectRef& newDataRoot) {
    if (!newDataRoot)
        return false;
    dataRoot = as<DeviceInformation>(newDataRoot);
    return true;
}

void MainPage::MainPage_obj7_Bindings::Update_(const Ref<DeviceInformation>& obj,
                                               std::int32_t phase) {
    // Tests the entry before asking for its name, so a row without data keeps the text it has.
    if (obj && PhaseTestPasses(phase))
        Update_Name(obj->Name(), phase);
}

void MainPage::MainPage_obj7_Bindings::Update_Name(const hstring& obj, std::int32_t phase) {
    if (PhaseTestPasses(phase) && obj8)
        XamlBindingSetters::Set_Windows_UI_Xaml_Controls_TextBlock_Text(obj8, obj, nullptr);
}

}  // namespace Vantorel
