/*
 * Shows a plain, wrapped status text and paints it from its own text layout instead of QLabel's
 * painting. Drawn() builds that layout afresh from the label's current text, font, size and
 * alignment. Painting and the accessible object's character positions both use it, so they agree.
 */
#include "platform/backends/qt/StatusLabel.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>

#include "platform/backends/qt/AccessibleFactory.h"

namespace Backends::Widgets {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    InstallAccessibleFactory();
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void StatusLabel::ShowText(const QString& text) {
    const QString old = this->text();
    if (old == text)
        return;
    setText(text);
    // The text is already set here, so a client that reads it back on this event gets the new one.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
}

StatusLabel::DrawnText StatusLabel::Drawn() const {
    DrawnText drawn{IsolateBracketed(text()), nullptr};
    const QRect area =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const Qt::LayoutDirection direction = layoutDirection();

    // Resolves the alignment for the direction: AlignLeft becomes AlignRight in a right-to-left
    // label unless AlignAbsolute is set. The vertical part is masked off and applied through the
    // layout's position below.
    QTextOption option(QStyle::visualAlignment(direction, alignment()) & Qt::AlignHorizontal_Mask);
    option.setTextDirection(direction);
    // Wrapped as QLabel wraps when it computes its height, so every line drawn has its room.
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    drawn.layout = std::make_unique<QTextLayout>(drawn.isolated.display, font());
    drawn.layout->setTextOption(option);
    drawn.layout->setCacheEnabled(true);

    qreal height = 0;
    drawn.layout->beginLayout();
    for (QTextLine line = drawn.layout->createLine(); line.isValid();
         line = drawn.layout->createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    drawn.layout->endLayout();

    // An area 40 high with 30 of text starts 5 down when centred and 10 down at the bottom.
    qreal top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - height;
    drawn.layout->setPosition(QPointF(area.left(), top));
    return drawn;
}

void StatusLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    Drawn().layout->draw(&painter, QPointF());
}

}  // namespace Backends::Widgets
