#include "platform/ui/xaml/ElementObserver.h"

#include <atomic>

namespace Windows::UI::Xaml {

namespace {
// Atomic only so that a test installing an observer on one thread and elements changing on
// another (each test's own UI thread) stay well defined; the contract is still one UI thread.
std::atomic<IElementObserver*> gObserver{nullptr};
}  // namespace

void SetElementObserver(IElementObserver* observer) noexcept {
    gObserver.store(observer, std::memory_order_release);
}

IElementObserver* GetElementObserver() noexcept {
    return gObserver.load(std::memory_order_acquire);
}

}  // namespace Windows::UI::Xaml
