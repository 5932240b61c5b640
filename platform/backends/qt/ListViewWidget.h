#pragma once

// The list widget that shows a ListView: one item per row, showing the row's text, at most one
// selected. A person selects with the mouse or the keyboard and clears the selection with
// Escape, a click on the empty area, or Ctrl+click on the selected row; each of these reaches
// the handler set with OnUserSelection (the row, or -1). What the mirror shows through the row
// calls and ShowSelection never reaches it, so a programmatic change is never echoed back.

#include <QListWidget>
#include <QStringList>
#include <functional>

namespace Backends::Widgets {

class ListViewWidget final : public QListWidget {
  public:
    explicit ListViewWidget(QWidget* parent = nullptr);

    void OnUserSelection(std::function<void(int row)> handler) {
        onUserSelection_ = std::move(handler);
    }

    // Shows no rows.
    void ClearRows();
    // Shows a new row at `row` (0 to count()) and gives its item, which stays the list's.
    QListWidgetItem* InsertRow(int row, const QString& text);
    // Takes the row at `row` away; the rows after it move up.
    void RemoveRow(int row);
    // Takes `count` rows from `row` on away at once.
    void RemoveRows(int row, int count);
    // Shows a row's new text.
    void ShowText(QListWidgetItem& item, const QString& text);
    // Shows `row` as the selected row, or nothing selected for -1.
    void ShowSelection(int row);
    // The selected row, or -1.
    int SelectedRow() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void UserSelectionChanged();

    std::function<void(int)> onUserSelection_;
    bool showing_ = false;
};

}  // namespace Backends::Widgets
