#pragma once

// The push button that shows a Button: Enter and keypad Enter press it when it has the focus,
// as Space does (QPushButton answers Enter only as a dialog's default button).

#include <QPushButton>

namespace Backends::Widgets {

class PressButton final : public QPushButton {
  public:
    explicit PressButton(QWidget* parent = nullptr) : QPushButton(parent) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace Backends::Widgets
