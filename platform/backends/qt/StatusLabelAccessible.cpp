/*
 * Answers assistive technology's questions about a StatusLabel by asking the label each time, so
 * no copy of the text can go stale. Offsets from clients count characters of the text as set,
 * while the layout holds the display text with its isolated names. Position queries therefore
 * translate between the two, and between screen, label and layout coordinates.
 */
#include "platform/backends/qt/StatusLabelAccessible.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>

#include "platform/backends/qt/StatusLabel.h"

namespace Backends::Widgets {

StatusLabelAccessible::StatusLabelAccessible(StatusLabel* label)
    : QAccessibleWidget(label, QAccessible::StatusBar) {}

// The cast holds because the constructor accepts nothing but a StatusLabel.
StatusLabel* StatusLabelAccessible::Label() const {
    return static_cast<StatusLabel*>(widget());
}

// The cast to the interface must come before the conversion to void*: with several base classes,
// the interface's address can differ from the object's.
void* StatusLabelAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString StatusLabelAccessible::text(QAccessible::Text type) const {
    // An accessible name set on the widget wins over the shown text.
    if (type == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? Label()->text() : name;
    }
    return QAccessibleWidget::text(type);
}

QAccessible::State StatusLabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = Label()->wordWrap();
    return state;
}

void StatusLabelAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString StatusLabelAccessible::text(int startOffset, int endOffset) const {
    const QString all = Label()->text();
    // The end is clamped against the clamped start, so a reversed range gives an empty string: of
    // "Ready", (3, 99) gives "dy" and (4, 2) nothing.
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int StatusLabelAccessible::characterCount() const {
    return static_cast<int>(Label()->text().size());
}

QRect StatusLabelAccessible::characterRect(int offset) const {
    // Also keeps the index into displayOffsets below in range.
    if (offset < 0 || offset >= characterCount())
        return {};
    const auto drawn = Label()->Drawn();
    const int at = drawn.isolated.displayOffsets[static_cast<std::size_t>(offset)];
    const QTextLine line = drawn.layout->lineForTextPosition(at);
    if (!line.isValid())
        return {};
    // The character's glyphs say where it is drawn; cursor edges are ambiguous where the text
    // changes direction. A character without ink (a space) spans its cursor edges.
    QRectF glyphs;
    for (const QGlyphRun& run : drawn.layout->glyphRuns(at, 1))
        glyphs = glyphs.united(run.boundingRect());
    qreal left = glyphs.left();
    qreal width = glyphs.width();
    if (glyphs.isEmpty()) {
        // In a right-to-left run the next edge lies to the left, hence the smaller edge and the
        // absolute width.
        const qreal edge = line.cursorToX(at);
        const qreal next = line.cursorToX(drawn.layout->nextCursorPosition(at));
        left = std::min(edge, next);
        width = std::abs(next - edge);
    }
    const QPointF origin = drawn.layout->position();
    const QRectF local(origin.x() + left, origin.y() + line.y(), width, line.height());
    return QRect(Label()->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
}

// The reverse of characterRect. A line owns its top edge but not its bottom one, so a point on a
// shared edge belongs to the lower line. Only the height is tested: a point beside a line still
// gets an offset, one above or below all lines gets -1.
int StatusLabelAccessible::offsetAtPoint(const QPoint& point) const {
    const auto drawn = Label()->Drawn();
    const QPointF local = QPointF(Label()->mapFromGlobal(point)) - drawn.layout->position();
    for (int i = 0; i < drawn.layout->lineCount(); ++i) {
        const QTextLine line = drawn.layout->lineAt(i);
        if (local.y() >= line.y() && local.y() < line.y() + line.height())
            return drawn.isolated.TextOffset(
                line.xToCursor(local.x(), QTextLine::CursorOnCharacter));
    }
    return -1;
}

QString StatusLabelAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace Backends::Widgets
