#pragma once

// A template for list rows, kept as a template by the markup loader and instantiated once per
// row. Instantiating hands the instance's connected elements to the connectors of its scope.

#include <functional>

#include "platform/ui/xaml/DependencyObject.h"
#include "platform/ui/xaml/FrameworkElement.h"
#include "platform/ui/xaml/controls/IDataTemplateExtension.h"

namespace Windows::UI::Xaml {

class DataTemplate final : public DependencyObject {
  public:
    using Factory = std::function<Foundation::Ref<FrameworkElement>()>;

    // Builds one instance (its root) through the factory the loader set.
    Foundation::Ref<FrameworkElement> LoadContent() const;
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

    // Registers the row's template extension on an instance's root; the root holds it.
    static void SetExtensionInstance(const Foundation::Ref<FrameworkElement>& element,
                                     const Foundation::Ref<IDataTemplateExtension>& extension);
    static Foundation::Ref<IDataTemplateExtension> GetExtensionInstance(
        const Foundation::Ref<FrameworkElement>& element);

    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.UI.Xaml.DataTemplate";
    }

  private:
    Factory factory_;
};

}  // namespace Windows::UI::Xaml
