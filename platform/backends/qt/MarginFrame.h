#pragma once

// The frame that holds an element's widget inside the element's margin. The margin's left and
// right are its start and end: in a right-to-left window (Qt::RightToLeft, `-reverse`) they
// change sides with the layout, so a gap between two controls stays between them.

#include <QMargins>
#include <QWidget>

namespace Backends::Widgets {

class MarginFrame final : public QWidget {
  public:
    explicit MarginFrame(QWidget* parent = nullptr);

    // The margin as given for a left-to-right window.
    void SetMargin(const QMargins& margin);
    const QMargins& Margin() const noexcept { return margin_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Apply();

    QMargins margin_;
};

}  // namespace Backends::Widgets
