/*
 * Takes over the given text and reports every write as a change.
 */
#include "platform/ui/xaml/controls/TextBlock.h"

namespace Windows::UI::Xaml::Controls {

void TextBlock::Text(Foundation::hstring value) {
    text_ = std::move(value);
    Changed(ElementProperty::Text);
}

}  // namespace Windows::UI::Xaml::Controls
