#pragma once

// The widget that shows a TextBlock of its own (one that is neither a list row's text nor a
// button's caption): in this backend that is a status line, which the page changes to tell how
// things went. It shows plain text, wrapped, and:
// - keeps the window's direction whatever script the text starts with (left-aligned and left to
//   right in a left-to-right window), and draws a bracketed name as an isolated run
//   (BidiIsolation.h); text() stays exactly as given;
// - is exposed to assistive technology as a status line with a Text interface
//   (StatusLabelAccessible.h), and each new text raises a text update whose removed and
//   inserted texts are the old and the new text, which the AT-SPI bridge sends as
//   object:text-changed:delete and :insert, plus the name change QLabel raises.
// UI thread only.

#include <QLabel>
#include <QString>
#include <QTextLayout>
#include <memory>

#include "platform/backends/qt/BidiIsolation.h"

namespace Backends::Widgets {

class StatusLabel final : public QLabel {
  public:
    explicit StatusLabel(QWidget* parent = nullptr);

    // Shows `text`; a different text is announced as a change.
    void ShowText(const QString& text);

    // The text as it is drawn at the label's current size: the layout in the label's own
    // coordinates and the isolation it was made from.
    struct DrawnText {
        IsolatedText isolated;
        std::unique_ptr<QTextLayout> layout;
    };
    DrawnText Drawn() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Backends::Widgets
