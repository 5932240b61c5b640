#include "platform/backends/qt/MarginLayout.h"

#include <QGuiApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace Backends::Widgets {

namespace {

// A size with a margin added, at most what a widget can be, never wrapped round.
int Sum(int a, int b) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, QWIDGETSIZE_MAX));
}

}  // namespace

MarginLayout::MarginLayout() {
    // The margin is placed by setGeometry, mirrored when the layout is; Qt's own margins stay 0.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

MarginLayout::~MarginLayout() {
    delete std::exchange(item_, nullptr);
}

void MarginLayout::Hold(QWidget* widget) {
    addChildWidget(widget);
    Replace(new QWidgetItem(widget));
}

void MarginLayout::Hold(QLayout* layout) {
    addChildLayout(layout);
    Replace(layout);
}

QLayout* MarginLayout::HeldLayout() const {
    return item_ ? item_->layout() : nullptr;
}

void MarginLayout::LeaveParentLayout() {
    if (auto* parentLayout = qobject_cast<QLayout*>(parent())) {
        parentLayout->removeItem(this);
        setParent(nullptr);
    }
}

void MarginLayout::addItem(QLayoutItem* item) {
    Replace(item);
}

void MarginLayout::Replace(QLayoutItem* item) {
    QLayoutItem* old = takeAt(0);
    item_ = item;
    delete old;
    invalidate();
}

QLayoutItem* MarginLayout::itemAt(int index) const {
    return index == 0 ? item_ : nullptr;
}

QLayoutItem* MarginLayout::takeAt(int index) {
    if (index != 0 || !item_)
        return nullptr;
    QLayoutItem* item = std::exchange(item_, nullptr);
    if (QLayout* layout = item->layout(); layout && layout->parent() == this)
        layout->setParent(nullptr);
    invalidate();
    return item;
}

int MarginLayout::count() const {
    return item_ ? 1 : 0;
}

void MarginLayout::SetMargin(const QMargins& margin) {
    if (margin == margin_)
        return;
    margin_ = margin;
    invalidate();
}

void MarginLayout::SetFixedSize(int width, int height) {
    const QSize fixed(std::max(-1, width), std::max(-1, height));
    if (fixed == fixed_)
        return;
    fixed_ = fixed;
    invalidate();
}

QSize MarginLayout::Fixed(QSize inner) const {
    if (fixed_.width() >= 0)
        inner.setWidth(fixed_.width());
    if (fixed_.height() >= 0)
        inner.setHeight(fixed_.height());
    return inner;
}

QSize MarginLayout::Outer(QSize inner) const {
    return {Sum(inner.width(), Sum(margin_.left(), margin_.right())),
            Sum(inner.height(), Sum(margin_.top(), margin_.bottom()))};
}

QSize MarginLayout::sizeHint() const {
    return Outer(Fixed(item_ ? item_->sizeHint() : QSize(0, 0)));
}

QSize MarginLayout::minimumSize() const {
    return Outer(Fixed(item_ ? item_->minimumSize() : QSize(0, 0)));
}

// The most room the element can use, whatever its alignment: within what layouts hand out,
// and never less than it needs.
QSize MarginLayout::Largest() const {
    const QSize largest = Outer(Fixed(item_ ? item_->maximumSize() : QSize(0, 0)));
    return largest.boundedTo(QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX)).expandedTo(minimumSize());
}

// An element aligned in a direction takes any room there, and uses what it needs of it.
QSize MarginLayout::maximumSize() const {
    QSize largest = Largest();
    if (alignment() & Qt::AlignHorizontal_Mask)
        largest.setWidth(QLAYOUTSIZE_MAX);
    if (alignment() & Qt::AlignVertical_Mask)
        largest.setHeight(QLAYOUTSIZE_MAX);
    return largest;
}

Qt::Orientations MarginLayout::expandingDirections() const {
    Qt::Orientations directions = item_ ? item_->expandingDirections() : Qt::Orientations();
    if ((alignment() & Qt::AlignHorizontal_Mask) || fixed_.width() >= 0)
        directions &= ~Qt::Horizontal;
    if ((alignment() & Qt::AlignVertical_Mask) || fixed_.height() >= 0)
        directions &= ~Qt::Vertical;
    return directions;
}

bool MarginLayout::hasHeightForWidth() const {
    return item_ && fixed_.height() < 0 && item_->hasHeightForWidth();
}

int MarginLayout::heightForWidth(int width) const {
    const int inner = fixed_.width() >= 0
                          ? fixed_.width()
                          : std::max(0, width - Sum(margin_.left(), margin_.right()));
    return Sum(item_->heightForWidth(inner), Sum(margin_.top(), margin_.bottom()));
}

Qt::LayoutDirection MarginLayout::Direction() const {
    const QWidget* widget = parentWidget();
    return widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
}

// The element's room in `rect`: all of it, or in an aligned direction what it needs, placed
// at its alignment's side (start and end in the layout's direction).
QRect MarginLayout::Placed(const QRect& rect) const {
    Qt::Alignment placement = alignment();
    QSize size = rect.size().boundedTo(Largest());
    QSize needed = sizeHint();
    if (placement & Qt::AlignHorizontal_Mask)
        size.setWidth(std::min(size.width(), needed.width()));
    else
        placement |= Qt::AlignHCenter;
    if (hasHeightForWidth())
        needed.setHeight(heightForWidth(size.width()));
    if (placement & Qt::AlignVertical_Mask)
        size.setHeight(std::min(size.height(), needed.height()));
    else
        placement |= Qt::AlignVCenter;
    return QStyle::alignedRect(Direction(), placement, size, rect);
}

// The room inside the margin, its start side on the right in a right-to-left layout.
QRect MarginLayout::Inner(const QRect& placed) const {
    const bool mirrored = Direction() == Qt::RightToLeft;
    const int left = mirrored ? margin_.right() : margin_.left();
    const int horizontal = Sum(margin_.left(), margin_.right());
    const int vertical = Sum(margin_.top(), margin_.bottom());
    QRect inner(placed.x() + std::min(left, placed.width()),
                placed.y() + std::min(margin_.top(), placed.height()),
                std::max(0, placed.width() - horizontal), std::max(0, placed.height() - vertical));
    if (fixed_.width() >= 0 || fixed_.height() >= 0)
        inner = QStyle::alignedRect(Direction(), Qt::AlignCenter,
                                    Fixed(inner.size()).boundedTo(inner.size()), inner);
    return inner;
}

void MarginLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (item_)
        item_->setGeometry(Inner(Placed(rect)));
}

}  // namespace Backends::Widgets
