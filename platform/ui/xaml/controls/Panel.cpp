/*
 * Appends children to a panel, refusing null before anything changes.
 */
#include "platform/ui/xaml/controls/Panel.h"

#include "platform/foundation/Error.h"

namespace Windows::UI::Xaml::Controls {

void Panel::AppendChild(Foundation::Ref<UIElement> child) {
    if (!child)
        Foundation::ThrowInvalidArgument("A panel's child cannot be null.");
    child->SetParent(this);
    children_.push_back(child);
    Changed(ElementProperty::Children);
    // Runs last, when the child already has its parent and list place.
    LoadJoined(child);
}

}  // namespace Windows::UI::Xaml::Controls
