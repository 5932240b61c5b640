#include "platform/backends/qt/FocusKeeping.h"

#include <QAbstractButton>
#include <QWidget>

namespace Backends::Widgets {

namespace {

bool CanTakeFocus(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisibleTo(widget.window()) &&
           (widget.focusPolicy() & Qt::TabFocus);
}

// The next button after `from` in its window's tab order that can take the focus, or null.
QWidget* NextButton(QWidget& from) {
    for (QWidget* next = from.nextInFocusChain(); next && next != &from;
         next = next->nextInFocusChain()) {
        if (qobject_cast<QAbstractButton*>(next) && next->window() == from.window() &&
            CanTakeFocus(*next))
            return next;
    }
    return nullptr;
}

}  // namespace

void SetEnabledKeepingFocus(QWidget& control, bool enabled) {
    // The widget's own setting: isEnabled() also reflects its ancestors.
    if (control.testAttribute(Qt::WA_ForceDisabled) != enabled)
        return;
    QWidget* window = control.window();
    if (!enabled) {
        if (window->focusWidget() == &control) {
            if (QWidget* next = NextButton(control))
                next->setFocus(Qt::TabFocusReason);
            else
                window->setFocus(Qt::OtherFocusReason);
        }
        control.setEnabled(false);
        return;
    }
    control.setEnabled(true);
    if (window != &control && window->focusWidget() == window &&
        qobject_cast<QAbstractButton*>(&control) && CanTakeFocus(control))
        control.setFocus(Qt::OtherFocusReason);
}

}  // namespace Backends::Widgets
