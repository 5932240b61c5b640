#pragma once

// Enabling and disabling a control without losing the keyboard user. Qt moves the focus of a
// widget that is disabled to the next one in the tab order, which here would be the device
// list: a screen reader would then read the list instead of the outcome. Instead:
// - a focused control that is disabled hands the focus to the next enabled button of its
//   window in tab order; when there is none, the window itself keeps the focus;
// - a button enabled while its window keeps the focus that way takes it.
// Focus the user put anywhere else is never moved. UI thread only.

class QWidget;

namespace Backends::Widgets {

void SetEnabledKeepingFocus(QWidget& control, bool enabled);

}  // namespace Backends::Widgets
