#pragma once

// What the markup reader makes of one checked element: its type, its connection id, the
// property values the markup gives it (as setters, in attribute order) and its children. A
// template's root is kept as a description, from which each instance is built.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/xaml/FrameworkElement.h"

namespace Windows::UI::Xaml::Markup {

struct ElementType;  // in the ElementCatalogue

struct ElementDescription;
using ElementSpecPtr = std::shared_ptr<const ElementDescription>;

struct ElementDescription {
    using Setter = std::function<void(FrameworkElement&)>;

    const ElementType* type = nullptr;
    std::optional<std::int32_t> connectionId;
    std::vector<Setter> setters;
    // A page's content (at most one), a panel's children, in document order.
    std::vector<ElementSpecPtr> children;
    // A list view's item template: the root element of its DataTemplate.
    ElementSpecPtr itemTemplate;
};

}  // namespace Windows::UI::Xaml::Markup
