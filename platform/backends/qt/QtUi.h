#pragma once

// The Qt 6 Widgets user interface: a real window that shows the window's content. The UI
// thread is the thread that calls Run, which must be the process's main thread (Qt wants its
// GUI there). Run creates the QApplication unless one exists, installs the widget mirror as the
// element observer, runs `start` (which creates the UI thread's dispatcher), and then runs Qt's
// event loop with the dispatcher inside it (DispatcherPump) until the window is closed or Qt
// quits. Then, in this order: the loop has ended, the mirror and its widgets go, and `stop` runs
// (it shuts the dispatcher down, stops the device backend and releases the element tree).
// Without a display to show the window on, Run fails before anything starts, or the process
// ends with status 1 (DisplayCheck.h).

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/xaml/UiBackend.h"

class QApplication;
class QWidget;

namespace Backends::Widgets {

class DispatcherPump;
class ViewWindow;
class WidgetMirror;

class QtUi final : public Windows::UI::Xaml::IUiBackend {
  public:
    // The program's arguments, passed on to the QApplication that Run creates.
    explicit QtUi(std::vector<std::string> arguments = {"vantorel"});
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    // Creates the QApplication now rather than in Run, so that a program can find out before it
    // starts anything else whether its window can be shown: throws an Error that says why not,
    // or ends the process (DisplayCheck.h). Main thread.
    void OpenDisplay();

    void Run(const std::function<void()>& start, const std::function<void()>& stop) override;
    // Shows the window with the window's current content, applying the view's preferences.
    void ShowWindow(Windows::UI::Xaml::Window& window) override;

    // For tests, on the UI thread: the top-level window once shown (null before), and the
    // mirror of its content.
    QWidget* WindowWidget() const;
    const WidgetMirror& Mirror() const { return *mirror_; }

  private:
    void EnsureApplication();
    void TearDown();

    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_ = 0;
    std::unique_ptr<QApplication> application_;  // when Run made it
    std::unique_ptr<WidgetMirror> mirror_;
    std::unique_ptr<ViewWindow> window_;
    std::unique_ptr<DispatcherPump> pump_;
    std::function<void()> quitLoop_;
};

}  // namespace Backends::Widgets
