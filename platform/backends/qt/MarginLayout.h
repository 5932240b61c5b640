#pragma once

// The layout that places one element inside its margin: it holds the element's widget, or the
// layout of a container's children, and is the item the parent's layout places. Being a layout
// and not a widget, it is nothing assistive technology could see. The margin's left and right
// are its start and end: in a right-to-left window (Qt::RightToLeft, `-reverse`) they change
// sides with the layout, so a gap between two controls stays between them. Its alignment
// (QLayoutItem::setAlignment) is the element's in the room its parent gives it.

#include <QLayout>
#include <QMargins>

namespace Backends::Widgets {

class MarginLayout final : public QLayout {
  public:
    MarginLayout();
    ~MarginLayout() override;
    MarginLayout(const MarginLayout&) = delete;
    MarginLayout& operator=(const MarginLayout&) = delete;

    // What it holds, instead of what it held before: a layout it held goes with what is still
    // in it, a widget stays its owner's.
    void Hold(QWidget* widget);
    void Hold(QLayout* layout);
    // The layout it holds, or null.
    QLayout* HeldLayout() const;
    // Takes it out of the layout it is in, if any, so that another layout can place it.
    void LeaveParentLayout();

    // The margin as given for a left-to-right window.
    void SetMargin(const QMargins& margin);
    const QMargins& Margin() const noexcept { return margin_; }
    // A fixed width and height of what it holds; a negative one leaves that side free. (A
    // widget's fixed size is the widget's own.)
    void SetFixedSize(int width, int height);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

  private:
    void Replace(QLayoutItem* item);
    QSize Fixed(QSize inner) const;
    QSize Outer(QSize inner) const;
    QSize Largest() const;
    QRect Placed(const QRect& rect) const;
    QRect Inner(const QRect& placed) const;
    Qt::LayoutDirection Direction() const;

    QLayoutItem* item_ = nullptr;
    QMargins margin_;
    QSize fixed_{-1, -1};
};

}  // namespace Backends::Widgets
