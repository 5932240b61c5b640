#pragma once

#include "platform/ui/xaml/DependencyObject.h"
#include "platform/ui/xaml/markup/IDataTemplateComponent.h"

namespace Windows::UI::Xaml::Markup {

class XamlBindingHelper {
  public:
    // Registers `component` on a template instance's root (a FrameworkElement; anything else
    // raises invalid cast). The registration holds the component.
    static void SetDataTemplateComponent(const Foundation::Ref<DependencyObject>& element,
                                         const Foundation::Ref<IDataTemplateComponent>& component);
    static Foundation::Ref<IDataTemplateComponent> GetDataTemplateComponent(
        const Foundation::Ref<DependencyObject>& element);
};

}  // namespace Windows::UI::Xaml::Markup
