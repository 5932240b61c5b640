#pragma once

// The top-level window that shows the Window's content. It applies the view's preferences each
// time the window is activated: the preferred launch size and windowing mode on the first
// showing (later activations keep what the user made of the window), the current view's
// preferred minimum size every time. Closing it calls the close handler. Its icon is the theme
// icon of the program's desktop entry (audio-speakers); assistive technology sees it as a
// window named "Vantorel".

#include <QPointer>
#include <QWidget>
#include <functional>

namespace Backends::Widgets {

class ViewWindow final : public QWidget {
  public:
    ViewWindow();

    void OnClose(std::function<void()> handler) { onClose_ = std::move(handler); }
    // Shows `content` (null shows nothing). The window does not own it: the previous content is
    // taken out, not deleted, and deleting the content takes it out of the window.
    void SetContent(QWidget* content);
    QWidget* Content() const noexcept { return content_.data(); }

    // Applies the view's preferences and shows the window.
    void Activate();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyLaunchPreferences();
    void ApplyMinimumSize();

    std::function<void()> onClose_;
    QPointer<QWidget> content_;  // its owner may delete it
    bool shown_ = false;
};

}  // namespace Backends::Widgets
