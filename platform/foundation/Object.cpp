#include "platform/foundation/Object.h"

namespace Windows::Foundation {

namespace detail {

bool ControlBlock::TryAddStrong() noexcept {
    std::uint32_t n = strong.load(std::memory_order_relaxed);
    while (n != 0 && n < kDestroying) {
        if (strong.compare_exchange_weak(n, n + 1, std::memory_order_acquire,
                                         std::memory_order_relaxed))
            return true;
    }
    return false;
}

void ControlBlock::ReleaseWeak() noexcept {
    if (weak.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

}  // namespace detail

Object::Object() : control_(new detail::ControlBlock(this)) {}

Object::~Object() {
    // Also reached when a constructor throws after handing out `this`: its weak references
    // must then see the object gone.
    control_->strong.store(0, std::memory_order_relaxed);
    control_->ReleaseWeak();
}

void Object::Release() const noexcept {
    if (control_->strong.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    control_->strong.store(detail::ControlBlock::kDestroying, std::memory_order_relaxed);
    delete this;
}

}  // namespace Windows::Foundation
