/*
 * Swaps a user control's single content element, detaching the old one before attaching the new.
 */
#include "platform/ui/xaml/controls/UserControl.h"

namespace Windows::UI::Xaml::Controls {

using Foundation::Ref;

void UserControl::Content(Ref<UIElement> value) {
    // Old content that has meanwhile gained another parent keeps that parent.
    if (content_ && value != content_ && content_->Parent().get() == this)
        content_->SetParent(nullptr);
    content_ = std::move(value);
    if (content_)
        content_->SetParent(this);
    Changed(ElementProperty::Content);
    LoadJoined(content_);
}

std::vector<Ref<UIElement>> UserControl::VisualChildren() const {
    if (content_)
        return {content_};
    return {};
}

}  // namespace Windows::UI::Xaml::Controls
