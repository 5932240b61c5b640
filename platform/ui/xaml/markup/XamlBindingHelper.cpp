/*
 * Attaches a data template's component to the root element of a template instance and reads it
 * back; the element itself stores it, so no state is kept here.
 */
#include "platform/ui/xaml/markup/XamlBindingHelper.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/ui/xaml/FrameworkElement.h"

namespace Windows::UI::Xaml::Markup {

using Foundation::Ref;

void XamlBindingHelper::SetDataTemplateComponent(const Ref<DependencyObject>& element,
                                                 const Ref<IDataTemplateComponent>& component) {
    auto root = Foundation::as<FrameworkElement>(element);
    // A wrong type already raises in the cast, so this check is left for a null element.
    if (!root)
        Foundation::ThrowInvalidArgument("A data-template component needs an element.");
    root->SetTemplateComponent(component);
}

Ref<IDataTemplateComponent> XamlBindingHelper::GetDataTemplateComponent(
    const Ref<DependencyObject>& element) {
    auto root = Foundation::try_as<FrameworkElement>(element);
    if (!root)
        return nullptr;
    return root->TemplateComponent();
}

}  // namespace Windows::UI::Xaml::Markup
