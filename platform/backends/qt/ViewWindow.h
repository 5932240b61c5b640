#pragma once

// The top-level window that shows the Window's content. It applies the view's preferences each
// time the window is activated: the preferred launch size and windowing mode on the first
// showing (later activations keep what the user made of the window), the current view's
// preferred minimum size every time. Closing it calls the close handler. Its icon is the theme
// icon of the program's desktop entry (audio-speakers); assistive technology sees it as a
// window (a frame, over AT-SPI) named "Vantorel", with the content's controls right under it.

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace Backends::Widgets {

class ViewWindow final : public QWidget {
  public:
    ViewWindow();

    void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
    // Shows `content`, a layout whose widgets become the window's children (null shows
    // nothing). The window owns neither: their owner deletes them, which takes them out of the
    // window; a previous content still there is taken out of the window's layout.
    void SetContent(QLayout* content);
    QLayout* Content() const noexcept { return content_.data(); }

    // Applies the view's preferences and shows the window.
    void Activate();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyLaunchPreferences();
    void ApplyMinimumSize();

    std::function<void()> onClose_;
    QPointer<QLayout> content_;  // its owner may delete it
    bool shown_ = false;
};

}  // namespace Backends::Widgets
