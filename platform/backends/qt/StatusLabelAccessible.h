#pragma once

// What assistive technology sees of a StatusLabel: a status line (role StatusBar, AT-SPI's
// "status bar") named by its text, with a read-only Text interface over the text exactly as
// set; character positions are those drawn, so a magnifier or braille display follows the
// text where it is on screen.

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace Backends::Widgets {

class StatusLabel;

class StatusLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit StatusLabelAccessible(StatusLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface: the label's text; nothing is selected, the cursor stays at 0.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    StatusLabel* Label() const;
};

}  // namespace Backends::Widgets
