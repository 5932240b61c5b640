#pragma once

// A real UI thread for tests: a thread that makes itself a UI thread and runs its dispatcher
// until the UiThread goes. Code posted with Post runs there, so waits begun in it resume on it,
// as they do in the app.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ui/core/CoreDispatcher.h"

namespace Vantorel::Testing {

class UiThread {
  public:
    UiThread() {
        std::mutex mutex;
        std::condition_variable ready;
        Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> made;
        thread_ = std::thread([&] {
            auto own = Windows::UI::Core::CoreDispatcher::CreateForCurrentThread();
            {
                std::lock_guard lock(mutex);
                made = own;
                ready.notify_all();
            }
            own->Run();
        });
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return made != nullptr; });
        dispatcher_ = made;
        id_ = thread_.get_id();
    }
    // Shuts the dispatcher down (queued work is dropped) and joins the thread.
    ~UiThread() {
        dispatcher_->Shutdown();
        thread_.join();
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    // Runs `work` on the UI thread at Normal priority, after what was posted before it.
    void Post(std::function<void()> work) {
        dispatcher_->RunAsync(Windows::UI::Core::CoreDispatcherPriority::Normal, std::move(work));
    }
    // Returns when the UI thread has nothing queued or running.
    void Drain() const { dispatcher_->WaitIdle(); }

    Windows::UI::Core::CoreDispatcher& Dispatcher() const { return *dispatcher_; }
    std::thread::id Id() const noexcept { return id_; }

  private:
    std::thread thread_;
    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher_;
    std::thread::id id_;
};

}  // namespace Vantorel::Testing
