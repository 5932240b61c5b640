/*
 * Keeps the contents margins of one vertical layout in step with margin_ and the layout direction:
 * the constructor, a new margin and a direction change all lead to Apply.
 */
#include "platform/backends/qt/MarginFrame.h"

#include <QEvent>
#include <QVBoxLayout>

namespace Backends::Widgets {

MarginFrame::MarginFrame(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    Apply();
}

void MarginFrame::SetMargin(const QMargins& margin) {
    if (margin == margin_)
        return;
    margin_ = margin;
    Apply();
}

void MarginFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        Apply();
    QWidget::changeEvent(event);
}

void MarginFrame::Apply() {
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    // margin_ is never mirrored itself, so repeated calls cannot swap twice: left 8, right 2 is
    // laid out as left 2, right 8.
    layout()->setContentsMargins(mirrored ? margin_.right() : margin_.left(), margin_.top(),
                                 mirrored ? margin_.left() : margin_.right(), margin_.bottom());
}

}  // namespace Backends::Widgets
