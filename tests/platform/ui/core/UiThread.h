#pragma once

// A real UI thread for tests: a std::thread that makes itself a UI thread and runs its
// dispatcher's loop until the UiThread is destroyed (Shutdown, then join).

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/ui/core/CoreDispatcher.h"

namespace Vantorel::Testing {

class UiThread {
  public:
    UiThread() {
        std::promise<Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher>> ready;
        auto future = ready.get_future();
        thread_ = std::thread([ready = std::move(ready)]() mutable {
            auto dispatcher = Windows::UI::Core::CoreDispatcher::CreateForCurrentThread();
            ready.set_value(dispatcher);
            dispatcher->Run();
        });
        dispatcher_ = future.get();
    }
    ~UiThread() {
        dispatcher_->Shutdown();
        thread_.join();
    }
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    Windows::UI::Core::CoreDispatcher& dispatcher() const { return *dispatcher_; }
    std::thread::id id() const { return thread_.get_id(); }

  private:
    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher_;
    std::thread thread_;
};

// The calling thread (the test's own) as a UI thread whose queue the test runs by hand. It
// stops being one when the fixture ends, so later tests on this thread start plain.
class OnUiThread : public ::testing::Test {
  protected:
    void SetUp() override {
        dispatcher = Windows::UI::Core::CoreDispatcher::CreateForCurrentThread();
    }
    void TearDown() override {
        dispatcher->Shutdown();
        Windows::UI::Core::CoreDispatcher::ClearForCurrentThread();
    }

    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher;
};

}  // namespace Vantorel::Testing
