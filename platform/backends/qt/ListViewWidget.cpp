/*
 * Keeps changes made by the program apart from selections made by a person. The methods that
 * change rows, text or selection block the list's signals and set showing_ while they work, so
 * none of them reaches onUserSelection_. Keys and clicks run without either, and their selection
 * change ends in UserSelectionChanged, which passes on the selected row or -1.
 */
#include "platform/backends/qt/ListViewWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "platform/backends/qt/RowDelegate.h"

namespace Backends::Widgets {

ListViewWidget::ListViewWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Uniform rows keep a long list cheap; the delegate makes them as tall as the tallest
    // row's text and as wide as the list.
    setUniformItemSizes(true);
    setItemDelegate(new RowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { UserSelectionChanged(); });
}

namespace {
void SetText(QListWidgetItem& item, const QString& text) {
    item.setText(text);
    item.setData(Qt::AccessibleTextRole, text);
}
}  // namespace

void ListViewWidget::ClearRows() {
    // Blocks the list's own signals only; its model is a separate object and still tells the view
    // what changed.
    const QSignalBlocker blocker(this);
    showing_ = true;
    clear();
    showing_ = false;
}

// The list owns the returned item, so the pointer holds only until that row is removed or the rows
// are cleared.
QListWidgetItem* ListViewWidget::InsertRow(int row, const QString& text) {
    const QSignalBlocker blocker(this);
    showing_ = true;
    // The text goes in before the item does, so the model announces one insertion only.
    auto* entry = new QListWidgetItem;
    SetText(*entry, text);
    insertItem(row, entry);
    showing_ = false;
    return entry;
}

void ListViewWidget::RemoveRow(int row) {
    const QSignalBlocker blocker(this);
    showing_ = true;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete takeItem(row);
    showing_ = false;
}

void ListViewWidget::RemoveRows(int row, int count) {
    const QSignalBlocker blocker(this);
    showing_ = true;
    model()->removeRows(row, count);  // the list's model deletes the items
    showing_ = false;
}

void ListViewWidget::ShowText(QListWidgetItem& item, const QString& text) {
    // Equal text returns early, sparing the view an update.
    if (item.text() == text)
        return;
    const QSignalBlocker blocker(this);
    showing_ = true;
    SetText(item, text);
    showing_ = false;
}

void ListViewWidget::ShowSelection(int row) {
    const QSignalBlocker blocker(this);
    showing_ = true;
    // A row outside the list, such as -1, means no selection. A row already selected is left
    // alone, so the list doesn't scroll back to it.
    if (row < 0 || row >= count()) {
        clearSelection();
    } else if (SelectedRow() != row) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(row));
    }
    showing_ = false;
}

int ListViewWidget::SelectedRow() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ListViewWidget::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed only when it clears something; otherwise it goes on to the base class.
    if (event->key() == Qt::Key_Escape && SelectedRow() >= 0) {
        clearSelection();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ListViewWidget::mousePressEvent(QMouseEvent* event) {
    // A press below the last row hits no item and clears the selection, which reports -1 as a
    // person's choice.
    if (!indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void ListViewWidget::UserSelectionChanged() {
    if (showing_ || !onUserSelection_)
        return;
    onUserSelection_(SelectedRow());
}

}  // namespace Backends::Widgets
