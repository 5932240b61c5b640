/*
 * Runs the load in a fixed order, from resource text through a checked description to a built
 * page, and hands over connected elements last, so that a fault in the markup leaves the component
 * untouched.
 */
#include "platform/ui/xaml/markup/MarkupLoader.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/markup/ConnectionHandOver.h"
#include "platform/ui/xaml/markup/ElementBuilder.h"
#include "platform/ui/xaml/markup/MarkupReader.h"
#include "platform/ui/xaml/markup/PackageResources.h"

namespace Windows::UI::Xaml::Markup {

using Foundation::Object;
using Foundation::Ref;

void LoadMarkup(const Ref<Object>& component, const Foundation::hstring& resourceLocator) {
    if (!component)
        Foundation::ThrowInvalidArgument("LoadComponent needs a component.");
    const std::string resource = Foundation::ToUtf8(resourceLocator);
    const std::string text = ReadPackageResource(resourceLocator);
    const auto description = ReadPageMarkup(resource, text, component->GetRuntimeClassName());
    // Checked only after the markup was read, so a fault in the markup is reported before a
    // component of the wrong type.
    const auto page = Foundation::try_as<Controls::Page>(component);
    if (!page)
        Foundation::ThrowInvalidArgument(resource + ": the component " +
                                         component->GetRuntimeClassName() + " is not a Page");
    std::vector<ConnectedElement> connected;
    BuildElement(*description, page, Foundation::WeakRef<Object>(component.get()), connected);
    // Runs once the whole tree stands, so no connector is called on a half-built page.
    HandOverConnectedElements(component, connected);
}

}  // namespace Windows::UI::Xaml::Markup
