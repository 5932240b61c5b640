/*
 * Stores the stacking direction and reports a layout change on every write.
 */
#include "platform/ui/xaml/controls/StackPanel.h"

namespace Windows::UI::Xaml::Controls {

void StackPanel::Orientation(Controls::Orientation value) {
    orientation_ = value;
    Changed(ElementProperty::Layout);
}

}  // namespace Windows::UI::Xaml::Controls
