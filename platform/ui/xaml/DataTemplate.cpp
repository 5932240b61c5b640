/*
 * Builds template instances through the stored factory and keeps each instance's extension on its
 * root element, so the template holds no per-row state.
 */
#include "platform/ui/xaml/DataTemplate.h"

#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"

namespace Windows::UI::Xaml {

using Foundation::Ref;

Ref<FrameworkElement> DataTemplate::LoadContent() const {
    // Calling an empty std::function would throw std::bad_function_call; this check raises the
    // platform's own error instead.
    if (!factory_)
        Foundation::ThrowError(Foundation::HResults::E_ILLEGAL_METHOD_CALL,
                               "The template has no content to load.");
    return factory_();
}

void DataTemplate::SetExtensionInstance(const Ref<FrameworkElement>& element,
                                        const Ref<IDataTemplateExtension>& extension) {
    if (!element)
        Foundation::ThrowInvalidArgument("A template extension needs an element.");
    element->SetTemplateExtension(extension);
}

Ref<IDataTemplateExtension> DataTemplate::GetExtensionInstance(
    const Ref<FrameworkElement>& element) {
    if (!element)
        return nullptr;
    // The element stores the extension as a plain Object, hence the cast back.
    return Foundation::try_as<IDataTemplateExtension>(element->TemplateExtension());
}

}  // namespace Windows::UI::Xaml
