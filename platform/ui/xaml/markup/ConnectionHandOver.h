#pragma once

// Hands a scope's connected elements to a component's connectors, in document order. For each
// element, in this order:
//   1. the component's IComponentConnector2::GetBindingConnector(id, element); a connector it
//      returns becomes the binding connector of the element's scope from this element on (the
//      page's for the root page, id 1; one row's for a row template's root, id 7);
//   2. the component's IComponentConnector::Connect(id, element);
//   3. Connect(id, element) of the scope's binding connector, if it has one by now.
// A component that lacks either interface skips its calls. Errors raised by a connector
// propagate unchanged; the elements after it are not handed over.

#include <cstdint>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/FrameworkElement.h"

namespace Windows::UI::Xaml::Markup {

struct ConnectedElement {
    std::int32_t connectionId;
    Foundation::Ref<FrameworkElement> element;
};

void HandOverConnectedElements(const Foundation::Ref<Foundation::Object>& component,
                               const std::vector<ConnectedElement>& scope);

}  // namespace Windows::UI::Xaml::Markup
