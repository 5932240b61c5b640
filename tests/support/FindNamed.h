#pragma once

// Finds an element of the tree by its x:Name, depth-first, parents before children: for tests
// and benchmarks that reach into the page the app built.

#include "platform/foundation/Cast.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/FrameworkElement.h"

namespace Vantorel::Testing {

template <class T = Windows::UI::Xaml::FrameworkElement>
Windows::Foundation::Ref<T> FindNamed(
    const Windows::Foundation::Ref<Windows::UI::Xaml::UIElement>& element,
    const Windows::Foundation::hstring& name) {
    if (!element)
        return nullptr;
    if (auto framework = Windows::Foundation::try_as<Windows::UI::Xaml::FrameworkElement>(element);
        framework && framework->Name() == name)
        if (auto typed = Windows::Foundation::try_as<T>(element))
            return typed;
    for (const auto& child : element->VisualChildren())
        if (auto found = FindNamed<T>(child, name))
            return found;
    return nullptr;
}

}  // namespace Vantorel::Testing
