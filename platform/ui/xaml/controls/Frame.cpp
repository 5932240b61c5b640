#include "platform/ui/xaml/controls/Frame.h"

#include <cstdio>
#include <exception>

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/UnhandledError.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/markup/IXamlMetadataProvider.h"

namespace Windows::UI::Xaml::Controls {

using Foundation::Object;
using Foundation::Ref;

namespace {
// Creates the page through the application's type information; raises when the type is
// unknown or creating it raises.
Ref<UIElement> CreatePage(const Interop::TypeName& type) {
    auto provider = Foundation::try_as<Markup::IXamlMetadataProvider>(Application::Current());
    if (!provider)
        Foundation::ThrowError(Foundation::HResults::E_FAIL,
                               "The application gives no type information.");
    auto xamlType = provider->GetXamlType(type);
    if (!xamlType)
        Foundation::ThrowInvalidArgument("The application has no type information for \"" +
                                         Foundation::ToUtf8(type.Name) + "\".");
    auto instance = xamlType->ActivateInstance();
    if (!instance)
        Foundation::ThrowError(
            Foundation::HResults::E_FAIL,
            "Creating \"" + Foundation::ToUtf8(type.Name) + "\" gave no object.");
    return Foundation::as<UIElement>(instance);
}
}  // namespace

bool Frame::Navigate(const Interop::TypeName& sourcePageType, const Ref<Object>&) {
    Ref<UIElement> page;
    std::exception_ptr cause;
    try {
        page = CreatePage(sourcePageType);
    } catch (...) {
        cause = std::current_exception();
    }
    if (cause) {
        const auto code = Foundation::CodeOf(cause);
        std::fprintf(stderr, "vantorel: navigation to %s failed: %s (%s)\n",
                     Foundation::ToUtf8(sourcePageType.Name).c_str(),
                     Foundation::MessageOf(cause).c_str(), Foundation::FormatHResult(code).c_str());
        std::fflush(stderr);
        navigationFailed_(
            Ref<Object>(this),
            Foundation::make<Navigation::NavigationFailedEventArgs>(sourcePageType, code));
        return false;
    }
    // Showing the page raises its Loading and Loaded when the frame is shown: those handlers are
    // app code, so their errors take the unhandled-error path; the navigation itself succeeded.
    Foundation::InvokeAppCode([&] { Content(page); });
    return true;
}

}  // namespace Windows::UI::Xaml::Controls
