#pragma once

// The interface behind the window: headless (tests) or Qt. The host installs one before the
// app starts. Never included by the app.

#include <functional>
#include <memory>

namespace Windows::UI::Xaml {

class Window;

class IUiBackend {
  public:
    virtual ~IUiBackend() = default;

    // Makes the UI thread (the calling thread for Qt; a new thread headless, while the calling
    // thread waits), runs `start` on it, runs the UI loop until the window closes or the
    // dispatcher shuts down, runs `stop` on it, and returns. `start` has created the thread's
    // dispatcher (CoreDispatcher::CreateForCurrentThread) before any post can reach it.
    virtual void Run(const std::function<void()>& start, const std::function<void()>& stop) = 0;

    // The window was activated: show it (applying the view's size preferences).
    virtual void ShowWindow(Window& window) = 0;
};

void InstallUiBackend(std::shared_ptr<IUiBackend> backend);
std::shared_ptr<IUiBackend> InstalledUiBackend();

}  // namespace Windows::UI::Xaml
