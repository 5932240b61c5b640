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

void ListViewWidget::ShowRows(const QStringList& texts) {
    const QSignalBlocker blocker(this);
    showing_ = true;
    while (count() > texts.size())
        delete takeItem(count() - 1);
    while (count() < texts.size())
        addItem(QString());
    for (int row = 0; row < texts.size(); ++row) {
        QListWidgetItem* entry = item(row);
        if (entry->text() != texts[row]) {
            entry->setText(texts[row]);
            entry->setData(Qt::AccessibleTextRole, texts[row]);
        }
    }
    showing_ = false;
}

void ListViewWidget::ShowSelection(int row) {
    const QSignalBlocker blocker(this);
    showing_ = true;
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
    if (event->key() == Qt::Key_Escape && SelectedRow() >= 0) {
        clearSelection();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ListViewWidget::mousePressEvent(QMouseEvent* event) {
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
