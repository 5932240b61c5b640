#pragma once

// Layout values of elements as widgets and layouts take them.

#include <Qt>

namespace Windows::UI::Xaml {
class UIElement;
}

namespace Backends::Widgets {

// The element's horizontal and vertical alignment in its parent's layout (none for Stretch).
Qt::Alignment AlignmentOf(const Windows::UI::Xaml::UIElement& element);

// Whole pixels within what a widget can take; a size or margin beyond it is shown as the most
// (below QWIDGETSIZE_MAX, which as a minimum size means none). NaN is 0.
int Pixels(double value);

}  // namespace Backends::Widgets
