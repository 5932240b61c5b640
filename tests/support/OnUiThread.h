#pragma once

// The calling thread (the test's own) as a UI thread whose queue the test runs by hand. It
// stops being one when the fixture ends, so later tests on this thread start plain.

#include <gtest/gtest.h>

#include "platform/ui/core/CoreDispatcher.h"

namespace Vantorel::Testing {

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
