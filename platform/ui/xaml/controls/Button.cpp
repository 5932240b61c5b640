/*
 * Turns a press into a Click event, checking thread and enabled state before handlers run.
 */
#include "platform/ui/xaml/controls/Button.h"

namespace Windows::UI::Xaml::Controls {

bool ButtonBase::Press() {
    CheckThread();
    if (!IsEnabled())
        return false;
    click_(Foundation::Ref<Foundation::Object>(this), Foundation::make<RoutedEventArgs>());
    return true;
}

}  // namespace Windows::UI::Xaml::Controls
