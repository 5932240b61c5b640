/*
 * Gives all rows of a view the height of the tallest one and shows a row's full text as its
 * tooltip. The model's signals keep heights_ at one entry per top-level row, and sizeHint reads
 * just the tallest of them. Each change follows the same path: note the tallest height, update the
 * entries, then let TallestMayHaveChanged compare. The model is read from the view once, in the
 * constructor, so the view must have it by then.
 */
#include "platform/backends/qt/RowDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace Backends::Widgets {

RowDelegate::RowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view), model_(view->model()) {
    QAbstractItemModel* model = model_;
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (parent.isValid())
                    return;
                const int before = heights_.Tallest();
                // The zeros make room first, since Measure only sets entries that exist: first 2
                // and last 4 insert three entries and move the later ones down.
                heights_.Insert(first, last - first + 1, 0);
                Measure(first, last);
                TallestMayHaveChanged(before);
            });
    // The model still holds the rows at this point, so first and last count in the old order,
    // which heights_ still has too.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (parent.isValid())
                    return;
                const int before = heights_.Tallest();
                heights_.Remove(first, last - first + 1);
                TallestMayHaveChanged(before);
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (topLeft.parent().isValid())
                    return;
                const int before = heights_.Tallest();
                Measure(topLeft.row(), bottomRight.row());
                TallestMayHaveChanged(before);
            });
    // After a reset, a new layout or a move, entries may no longer belong to their row numbers, so
    // all are measured again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { MeasureAll(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { MeasureAll(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { MeasureAll(); });
    MeasureAll();
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int tallest = heights_.Tallest();
    // The hint asks for no width. While no height above 0 is known, the row's own hint serves
    // instead.
    return {0, tallest > 0 ? tallest : QStyledItemDelegate::sizeHint(option, index).height()};
}

bool RowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                            const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // An empty text hides a tooltip that is still showing.
        QToolTip::showText(event->globalPos(), text, view, option.rect);
        return !text.isEmpty();
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

namespace {
// Text that the view's own font draws alone, on one line.
bool IsPrintableAscii(const QString& text) {
    // An empty text is measured by itself, so it cannot set the height kept for ASCII lines.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}
}  // namespace

// One line of printable ASCII is as tall as the view's font makes any such line: it is shaped
// once, not row by row in a storm of devices. Other texts are measured with the fonts they
// fall back to.
int RowDelegate::NaturalHeight(const QModelIndex& index) const {
    if (IsPrintableAscii(index.data(Qt::DisplayRole).toString())) {
        // A negative height means not measured yet. A changed font is noticed here, when a row is
        // next measured.
        if (asciiHeight_ < 0 || asciiFont_ != view_->font()) {
            asciiFont_ = view_->font();
            asciiHeight_ = MeasuredHeight(index);
        }
        return asciiHeight_;
    }
    return MeasuredHeight(index);
}

int RowDelegate::MeasuredHeight(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(view_);
    option.font = view_->font();
    option.fontMetrics = view_->fontMetrics();
    option.textElideMode = view_->textElideMode();
    option.decorationSize = view_->iconSize();
    // The base class is called by name, because this class's sizeHint would answer with the
    // tallest height and not this row's.
    return QStyledItemDelegate::sizeHint(option, index).height();
}

void RowDelegate::Measure(int first, int last) {
    // The range is cut to the entries there are. For an empty model MeasureAll passes 0 to -1, and
    // the loop does not run.
    last = std::min(last, heights_.Count() - 1);
    for (int row = std::max(first, 0); row <= last; ++row)
        heights_.Set(row, NaturalHeight(model_->index(row, 0)));
}

void RowDelegate::MeasureAll() {
    // Taken before Clear, so that measuring again with the same result sends no signal.
    const int before = heights_.Tallest();
    heights_.Clear();
    const int rows = model_->rowCount();
    heights_.Insert(0, rows, 0);
    Measure(0, rows - 1);
    TallestMayHaveChanged(before);
}

// A list of uniform rows measures one row once and keeps it: a new tallest height must make it
// lay its rows out again.
void RowDelegate::TallestMayHaveChanged(int before) {
    // With heights 18, 18 and 24, removing the 24 sends the signal and removing an 18 does not. An
    // empty list has no row 0 to name, so it sends none.
    if (heights_.Tallest() != before && heights_.Count() > 0)
        emit sizeHintChanged(model_->index(0, 0));
}

}  // namespace Backends::Widgets
