#pragma once

// Builds elements from checked markup (see MarkupReader). Building cannot fail on a description the
// reader made; it calls no connector itself except from the templates it makes.

#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/xaml/markup/ConnectionHandOver.h"
#include "platform/ui/xaml/markup/ElementDescription.h"

namespace Windows::UI::Xaml::Markup {

// Builds `description` and its subtree on the UI thread: into `existing` when given (the component
// itself, for the root page), else into a new element of the description's kind. Appends the
// scope's connected elements in document order (an element before its children); a template's
// elements belong to its own scopes. Each item template becomes a DataTemplate whose every instance
// is built from its description and handed to the connectors of `component` (held weakly; once it
// has gone, instances are built but handed to nobody).
Foundation::Ref<FrameworkElement> BuildElement(
    const ElementDescription& description, const Foundation::Ref<FrameworkElement>& existing,
    const Foundation::WeakRef<Foundation::Object>& component,
    std::vector<ConnectedElement>& connected);

}  // namespace Windows::UI::Xaml::Markup
