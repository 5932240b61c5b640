/*
 * Stores a control's enabled flag and reports every write as a change.
 */
#include "platform/ui/xaml/controls/Control.h"

namespace Windows::UI::Xaml::Controls {

void Control::IsEnabled(bool value) {
    isEnabled_ = value;
    Changed(ElementProperty::IsEnabled);
}

}  // namespace Windows::UI::Xaml::Controls
