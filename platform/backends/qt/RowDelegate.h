#pragma once

// Draws and sizes the rows of a list view of uniform rows (QListView::uniformItemSizes, which
// keeps adding and removing rows cheap):
// - every row is as tall as the tallest row's own text needs, measured with the fonts it is
//   drawn with (fallback fonts of other scripts included), so no row is cut whatever script
//   each name is in and whichever came first;
// - rows ask for no width of their own, so each row is as wide as the list and a longer text
//   is elided the same way whatever the order of arrival; no horizontal scroll bar appears;
// - a row's tool tip is its full text.
// It follows the model the view has when the delegate is made. UI thread only.

#include <QFont>
#include <QStyledItemDelegate>

#include "platform/backends/qt/RowHeights.h"

class QAbstractItemView;

namespace Backends::Widgets {

class RowDelegate final : public QStyledItemDelegate {
  public:
    // Follows `view`'s current model; the view owns the delegate.
    explicit RowDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The height the row's text needs by itself.
    int NaturalHeight(const QModelIndex& index) const;

  private:
    void Measure(int first, int last);
    void MeasureAll();
    void TallestMayHaveChanged(int before);
    int MeasuredHeight(const QModelIndex& index) const;

    QAbstractItemView* view_;
    // The model followed: the view's when the delegate was made. A view being destroyed resets
    // it; only the model is asked then, the view no more.
    QAbstractItemModel* model_;
    RowHeights heights_;
    // The height of one line of printable ASCII in `asciiFont_`, once measured (else -1).
    mutable QFont asciiFont_;
    mutable int asciiHeight_ = -1;
};

}  // namespace Backends::Widgets
