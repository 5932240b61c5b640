/*
 * Turns alignment and length values of elements into the flags and whole pixels that Qt's widgets
 * and layouts accept.
 */
#include "platform/backends/qt/LayoutConversion.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ui/xaml/FrameworkElement.h"

namespace Backends::Widgets {

using Windows::UI::Xaml::FrameworkElement;
using Windows::UI::Xaml::HorizontalAlignment;
using Windows::UI::Xaml::VerticalAlignment;

// Each axis adds at most one flag, and no flag on an axis lets a Qt layout fill the cell there:
// Left with Stretch gives AlignLeft alone, so the height still fills. An element that isn't a
// FrameworkElement gets no flags.
Qt::Alignment AlignmentOf(const Windows::UI::Xaml::UIElement& element) {
    auto* framework = dynamic_cast<const FrameworkElement*>(&element);
    if (!framework)
        return {};
    Qt::Alignment alignment;
    switch (framework->HorizontalAlignment()) {
        case HorizontalAlignment::Left:
            alignment |= Qt::AlignLeft;
            break;
        case HorizontalAlignment::Center:
            alignment |= Qt::AlignHCenter;
            break;
        case HorizontalAlignment::Right:
            alignment |= Qt::AlignRight;
            break;
        case HorizontalAlignment::Stretch:
            break;
    }
    switch (framework->VerticalAlignment()) {
        case VerticalAlignment::Top:
            alignment |= Qt::AlignTop;
            break;
        case VerticalAlignment::Center:
            alignment |= Qt::AlignVCenter;
            break;
        case VerticalAlignment::Bottom:
            alignment |= Qt::AlignBottom;
            break;
        case VerticalAlignment::Stretch:
            break;
    }
    return alignment;
}

int Pixels(double value) {
    // Tested first because std::clamp lets NaN through and lround has no defined result for it.
    if (std::isnan(value))
        return 0;
    constexpr double kMost = QWIDGETSIZE_MAX - 1;
    // Clamping before rounding keeps the result within int, infinities included; halves round away
    // from zero, so 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(std::clamp(value, -kMost, kMost)));
}

}  // namespace Backends::Widgets
