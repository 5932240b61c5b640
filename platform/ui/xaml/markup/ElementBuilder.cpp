/*
 * Turns a tree of element descriptions into live elements, depth first, collecting those with a
 * connection id for the caller to hand over. An item template is not built with the tree: it
 * becomes a factory that runs the same builder for each row.
 */
#include "platform/ui/xaml/markup/ElementBuilder.h"

#include "platform/foundation/Error.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/controls/ItemsControl.h"
#include "platform/ui/xaml/markup/ElementCatalogue.h"

namespace Windows::UI::Xaml::Markup {

using Foundation::make;
using Foundation::Object;
using Foundation::Ref;
using Foundation::WeakRef;

namespace {
Ref<DataTemplate> MakeTemplate(ElementSpecPtr root, WeakRef<Object> component) {
    auto dataTemplate = make<DataTemplate>();
    // The component is held weakly, so the template does not keep it alive. Once it is gone, rows
    // are still built but connected to nothing.
    dataTemplate->SetFactory([root = std::move(root), component = std::move(component)] {
        // Each row has its own list, so its ids never mix with the page's.
        std::vector<ConnectedElement> connected;
        auto instance = BuildElement(*root, nullptr, component, connected);
        if (auto owner = component.get())
            HandOverConnectedElements(owner, connected);
        return instance;
    });
    return dataTemplate;
}

}  // namespace

Ref<FrameworkElement> BuildElement(const ElementDescription& description,
                                   const Ref<FrameworkElement>& existing,
                                   const WeakRef<Object>& component,
                                   std::vector<ConnectedElement>& connected) {
    const ElementType& type = *description.type;
    if (!existing && !type.make)
        Foundation::ThrowError(Foundation::HResults::E_UNEXPECTED,
                               "A page is only ever the component itself.");
    Ref<FrameworkElement> element = existing ? existing : type.make();
    for (const auto& setter : description.setters)
        setter(*element);
    // Added before the children are built, which gives document order: a root 1 holding 2 and 3
    // yields 1, 2, 3.
    if (description.connectionId)
        connected.push_back({*description.connectionId, element});
    for (const auto& child : description.children)
        type.addChild(*element, BuildElement(*child, nullptr, component, connected));
    // The cast is unchecked, so only a description of an items control may carry an item template.
    if (description.itemTemplate)
        static_cast<Controls::ItemsControl&>(*element).ItemTemplate(
            MakeTemplate(description.itemTemplate, component));
    return element;
}

}  // namespace Windows::UI::Xaml::Markup
