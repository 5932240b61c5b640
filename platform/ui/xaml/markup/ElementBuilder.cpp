#include "platform/ui/xaml/markup/ElementBuilder.h"

#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"

namespace Windows::UI::Xaml::Markup {

using Foundation::make;
using Foundation::Object;
using Foundation::Ref;
using Foundation::WeakRef;

namespace {
Ref<FrameworkElement> MakeElement(ElementKind kind) {
    switch (kind) {
        case ElementKind::Grid:
            return make<Controls::Grid>();
        case ElementKind::StackPanel:
            return make<Controls::StackPanel>();
        case ElementKind::ListView:
            return make<Controls::ListView>();
        case ElementKind::Button:
            return make<Controls::Button>();
        case ElementKind::TextBlock:
            return make<Controls::TextBlock>();
        case ElementKind::Page:
            break;
    }
    Foundation::ThrowError(Foundation::HResults::E_UNEXPECTED,
                           "A page is only ever the component itself.");
}

Ref<DataTemplate> MakeTemplate(ElementSpecPtr root, WeakRef<Object> component) {
    auto dataTemplate = make<DataTemplate>();
    dataTemplate->SetFactory([root = std::move(root), component = std::move(component)] {
        std::vector<ConnectedElement> connected;
        auto instance = BuildElement(*root, nullptr, component, connected);
        if (auto owner = component.get())
            HandOverConnectedElements(owner, connected);
        return instance;
    });
    return dataTemplate;
}

void AddChild(FrameworkElement& parent, ElementKind kind, Ref<FrameworkElement> child) {
    if (kind == ElementKind::Page)
        static_cast<Controls::Page&>(parent).Content(std::move(child));
    else
        static_cast<Controls::Panel&>(parent).AppendChild(std::move(child));
}
}  // namespace

Ref<FrameworkElement> BuildElement(const ElementDescription& description,
                                   const Ref<FrameworkElement>& existing,
                                   const WeakRef<Object>& component,
                                   std::vector<ConnectedElement>& connected) {
    Ref<FrameworkElement> element = existing ? existing : MakeElement(description.kind);
    for (const auto& setter : description.setters)
        setter(*element);
    if (description.connectionId)
        connected.push_back({*description.connectionId, element});
    for (const auto& child : description.children)
        AddChild(*element, description.kind, BuildElement(*child, nullptr, component, connected));
    if (description.itemTemplate)
        static_cast<Controls::ItemsControl&>(*element).ItemTemplate(
            MakeTemplate(description.itemTemplate, component));
    return element;
}

}  // namespace Windows::UI::Xaml::Markup
