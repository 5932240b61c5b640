/*
 * Holds one content object and, when that is an element, keeps its parent link in step.
 */
#include "platform/ui/xaml/controls/ContentControl.h"

#include "platform/foundation/Cast.h"

namespace Windows::UI::Xaml::Controls {

using Foundation::Object;
using Foundation::Ref;

void ContentControl::Content(Ref<Object> value) {
    // The old element is detached only while this control is still its parent; one already moved
    // elsewhere keeps its new parent.
    if (value != content_)
        if (auto old = Foundation::try_as<UIElement>(content_); old && old->Parent().get() == this)
            old->SetParent(nullptr);
    content_ = std::move(value);
    auto element = Foundation::try_as<UIElement>(content_);
    if (element)
        element->SetParent(this);
    Changed(ElementProperty::Content);
    LoadJoined(element);
}

std::vector<Ref<UIElement>> ContentControl::VisualChildren() const {
    if (auto element = Foundation::try_as<UIElement>(content_))
        return {element};
    return {};
}

}  // namespace Windows::UI::Xaml::Controls
