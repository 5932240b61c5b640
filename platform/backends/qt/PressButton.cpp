/*
 * Turns Enter without modifiers into a click and leaves other keys to QPushButton.
 */
#include "platform/backends/qt/PressButton.h"

#include <QKeyEvent>

namespace Backends::Widgets {

void PressButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which would fail the comparison below.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A held key clicks once.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace Backends::Widgets
