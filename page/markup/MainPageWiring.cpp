/*
 * Loads the page's markup and ties the elements in it to fields, event handlers and bindings by
 * connection id. InitializeComponent starts the load, Connect takes the named elements, and
 * GetBindingConnector makes the binding objects for the page and for each row panel. The ids must
 * match those in the markup and in the bindings' own Connect methods, since nothing but the number
 * links them. TakeElement checks each element's type before it is stored or subscribed to.
 */
#include "page/MainPage.h"
#include "page/markup/MainPageBindings.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/Event.h"
#include "platform/foundation/Uri.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/markup/XamlBindingHelper.h"

namespace Vantorel {

using Windows::Foundation::as;
using Windows::Foundation::make;
using Windows::Foundation::WeakHandler;
using Windows::UI::Xaml::Application;
using Windows::UI::Xaml::ComponentResourceLocation;
using namespace Windows::UI::Xaml::Controls;

namespace {
// The type test of a handed-over element. A missing element is refused like a wrong one: the
// page would otherwise subscribe to nothing and fail later, far from the cause.
template <class T>
Windows::Foundation::Ref<T> TakeElement(
    const Windows::Foundation::Ref<Windows::Foundation::Object>& target) {
    // A null target comes through the cast as null, so it needs the separate test that follows.
    auto element = as<T>(target);
    if (!element)
        Windows::Foundation::ThrowError(Windows::Foundation::HResults::E_POINTER,
                                        "A connected element is missing.");
    return element;
}
}  // namespace

void MainPage::InitializeComponent() {
    // Loading a second time would connect the elements again and subscribe each handler twice.
    if (_contentLoaded)
        return;
    // Set before the load, so a call to InitializeComponent made while the markup is being loaded
    // returns at once.
    _contentLoaded = true;
    Application::LoadComponent(ObjectRef(this),
                               make<Windows::Foundation::Uri>(u"ms-appx:///MainPage.xaml"),
                               ComponentResourceLocation::Application);
}

void MainPage::Connect(std::int32_t connectionId, const ObjectRef& target) {
    switch (connectionId) {
        case 2: {
            const auto element = TakeElement<Grid>(target);
            MainGrid = element;
            // The page keeps the element, so the handler holds the page weakly; a strong reference
            // would form a cycle through the event.
            element->Loaded(WeakHandler(this, &MainPage::MainGrid_Loaded));
            break;
        }
        // The page binding also takes id 3 in its own Connect. Here the list is stored for reading
        // the selection, there for setting the items source.
        case 3: {
            const auto element = TakeElement<ListView>(target);
            DeviceListView = element;
            element->SelectionChanged(
                WeakHandler(this, &MainPage::DeviceListView_SelectionChanged));
            break;
        }
        case 4: {
            const auto element = TakeElement<Button>(target);
            OpenAudioPlaybackConnectionButtonButton = element;
            element->Click(
                WeakHandler(this, &MainPage::OpenAudioPlaybackConnectionButtonButton_Click));
            break;
        }
        case 5: {
            const auto element = TakeElement<Button>(target);
            CloseAudioPlaybackConnectionButtonButton = element;
            element->Click(
                WeakHandler(this, &MainPage::CloseAudioPlaybackConnectionButtonButton_Click));
            break;
        }
        // The state text raises no event the page listens to, so it is only stored.
        case 9:
            ConnectionState = TakeElement<TextBlock>(target);
            break;
        // Ids 1, 7 and 8 need nothing here: the first two get a binding object below, and 8 is
        // taken by the row's binding.
        default:
            break;
    }
    _contentLoaded = true;
}

Windows::Foundation::Ref<Windows::UI::Xaml::Markup::IComponentConnector>
MainPage::GetBindingConnector(std::int32_t connectionId, const ObjectRef& target) {
    switch (connectionId) {
        case 1: {
            const auto element = TakeElement<Page>(target);
            const auto bindings = make<MainPage_obj1_Bindings>();
            // The root is set before Loading can fire, because Update_ would otherwise find no
            // page and write nothing. The binding keeps it weakly.
            bindings->SetDataRoot(ObjectRef(this));
            Bindings = bindings;
            // The handler shares ownership of the binding, so the binding is alive when the event
            // comes, whatever happens to the Bindings field.
            element->Loading(
                [bindings](const Windows::Foundation::Ref<Windows::UI::Xaml::FrameworkElement>& src,
                           const ObjectRef& data) { bindings->Loading(src, data); });
            return bindings;
        }
        // Comes once for each row panel the template creates, so each row has its own binding and
        // token.
        case 7: {
            const auto element = TakeElement<StackPanel>(target);
            const auto bindings = make<MainPage_obj7_Bindings>();
            // A context that is already present raises no change event, so it is taken over by
            // hand. This only stores the entry; the text is written by a later update.
            if (const auto context = element->DataContext())
                bindings->SetDataRoot(context);
            // The token is kept in the binding, which removes this handler itself at its first
            // phase 0.
            bindings->dataContextChangedToken = element->DataContextChanged(
                [bindings](
                    const Windows::Foundation::Ref<Windows::UI::Xaml::FrameworkElement>& sender,
                    const Windows::Foundation::Ref<Windows::UI::Xaml::DataContextChangedEventArgs>&
                        args) { bindings->DataContextChangedHandler(sender, args); });
            // These two calls make the binding reachable from the panel, so that the list can find
            // it and run its phases.
            Windows::UI::Xaml::DataTemplate::SetExtensionInstance(element, bindings);
            Windows::UI::Xaml::Markup::XamlBindingHelper::SetDataTemplateComponent(element,
                                                                                   bindings);
            return bindings;
        }
        default:
            return nullptr;
    }
}

}  // namespace Vantorel
