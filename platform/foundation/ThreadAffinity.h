#pragma once

// State that belongs to one thread (an element tree to its UI thread, a backend's state to its
// loop) carries a ThreadAffinity and checks it on every access. Where the build turns thread
// checks on (VANTOREL_THREAD_CHECKS: debug builds and the CI builds that ask for them) a call
// from another thread ends the program at once, naming the call; elsewhere the checks are
// empty and the member takes no room.

#include <source_location>
#include <thread>

namespace Windows::Foundation {

[[noreturn]] void ReportWrongThread(const std::source_location& where) noexcept;

#if defined(VANTOREL_THREAD_CHECKS)

class ThreadAffinity {
  public:
    // Bound to the constructing thread.
    ThreadAffinity() noexcept : owner_(std::this_thread::get_id()) {}
    // Moves the binding to the calling thread: for state made on one thread and handed to the
    // thread that owns it from then on.
    void Rebind() noexcept { owner_ = std::this_thread::get_id(); }
    void Check(const std::source_location& where = std::source_location::current()) const noexcept {
        if (std::this_thread::get_id() != owner_) {
            ReportWrongThread(where);
        }
    }
    // For calls the owning thread must never make (a wait for the owner's own work).
    void CheckElsewhere(
        const std::source_location& where = std::source_location::current()) const noexcept {
        if (std::this_thread::get_id() == owner_) {
            ReportWrongThread(where);
        }
    }

  private:
    std::thread::id owner_;
};

#else

class ThreadAffinity {
  public:
    void Rebind() noexcept {}
    void Check(const std::source_location& = std::source_location::current()) const noexcept {}
    void CheckElsewhere(
        const std::source_location& = std::source_location::current()) const noexcept {}
};

#endif

}  // namespace Windows::Foundation
