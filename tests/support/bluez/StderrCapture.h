/*
 * Installs itself as the buffer of std::cerr and collects the output in text_, passing none of it
 * on to the previous buffer, which the destructor puts back. Both write paths end in Append, which
 * wakes the threads blocked in WaitFor.
 */
#pragma once

// Takes what is written to std::cerr while it lives, from any thread, and lets a test wait for
// a text to appear.

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

namespace Vantorel::Testing {

class StderrCapture : private std::streambuf {
  public:
    StderrCapture() : previous_(std::cerr.rdbuf(this)) {}
    ~StderrCapture() override { std::cerr.rdbuf(previous_); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    bool WaitFor(const std::string& text,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        // Searches everything captured so far, so a text written in several pieces is found, and
        // one that came before the call counts at once.
        return changed_.wait_for(lock, timeout,
                                 [&] { return text_.find(text) != std::string::npos; });
    }
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

  private:
    // No put area is set up, so single characters arrive here one by one, and longer runs go to
    // xsputn.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof())
            Append(std::string(1, traits_type::to_char_type(c)));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        Append(std::string(s, static_cast<std::size_t>(n)));
        return n;
    }
    void Append(const std::string& more) {
        {
            std::lock_guard lock(mutex_);
            text_ += more;
        }
        changed_.notify_all();
    }

    std::streambuf* previous_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
};

}  // namespace Vantorel::Testing
