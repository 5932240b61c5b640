/*
 * Reuses the frame the current window already holds and builds one only when there is none, so a
 * repeated launch keeps the page that is shown. Both GetXamlType overloads go to a single provider
 * made at first use, so the descriptions it stores serve later queries too. A page that fails to
 * load ends in a thrown Error.
 */
#include "app/App.h"

#include "page/MainPage.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Event.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/Window.h"

namespace Vantorel {

using Windows::Foundation::make;
using Windows::Foundation::Ref;
using Windows::Foundation::WeakHandler;
using Windows::UI::Xaml::Window;
using Windows::UI::Xaml::Controls::Frame;

App::App() {
    InitializeComponent();
    Suspending(WeakHandler(this, &App::OnSuspending));
}

void App::InitializeComponent() {
    if (!_contentLoaded)
        _contentLoaded = true;
}

void App::OnLaunched(
    const Ref<Windows::ApplicationModel::Activation::LaunchActivatedEventArgs>& e) {
    const auto window = Window::Current();
    auto rootFrame = Windows::Foundation::try_as<Frame>(window->Content());
    // Content that is not a Frame counts as none and is replaced by the new frame.
    if (!rootFrame) {
        rootFrame = make<Frame>();
        // Subscribed before the Navigate call below, so that a failure of the very first page is
        // already reported.
        rootFrame->NavigationFailed(WeakHandler(this, &App::OnNavigationFailed));
        window->Content(rootFrame);
    }
    // A prelaunch stops with the frame in the window but no page and no activation. A later
    // ordinary launch finds that frame, sees its empty Content and navigates then.
    if (e->PrelaunchActivated())
        return;
    if (!rootFrame->Content())
        rootFrame->Navigate(MainPage::TypeName(), Windows::Foundation::box_value(e->Arguments()));
    window->Activate();
}

void App::OnNavigationFailed(
    const Ref<Windows::Foundation::Object>&,
    const Ref<Windows::UI::Xaml::Navigation::NavigationFailedEventArgs>& e) {
    const auto name = Windows::Foundation::ToUtf8(e->SourcePageType().Name);
    throw Windows::Foundation::Error(Windows::Foundation::HResults::E_FAIL,
                                     "Failed to load Page " + name);
}

void App::OnSuspending(const Ref<Windows::Foundation::Object>&,
                       const Ref<Windows::ApplicationModel::SuspendingEventArgs>& e) {
    // The platform waits for the deferral until Complete is called, so whatever must be saved has
    // to be done before that.
    const auto deferral = e->SuspendingOperation()->GetDeferral();
    deferral->Complete();
}

const Ref<XamlTypeInfoProvider>& App::AppProvider() {
    if (!_appProvider)
        _appProvider = make<XamlTypeInfoProvider>();
    return _appProvider;
}

Ref<Windows::UI::Xaml::Markup::IXamlType> App::GetXamlType(
    const Windows::UI::Xaml::Interop::TypeName& type) {
    return AppProvider()->GetXamlTypeByType(type);
}

Ref<Windows::UI::Xaml::Markup::IXamlType> App::GetXamlType(
    const Windows::Foundation::hstring& fullName) {
    return AppProvider()->GetXamlTypeByName(fullName);
}

std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> App::GetXmlnsDefinitions() {
    return {};
}

}  // namespace Vantorel
