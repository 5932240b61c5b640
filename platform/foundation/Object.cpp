/*
 * Implements the slower paths of the reference count: contended changes, the end of an object, and
 * the move of the count into a weak block. Each path first looks at the tag bit in refs_, since
 * the count may have moved to the block, and once there it stays until the object is gone. The
 * last release marks the count as destroying before it calls Destroy.
 */
#include "platform/foundation/Object.h"

#include <memory>

namespace Windows::Foundation {

namespace detail {

bool WeakBlock::TryAddStrong() noexcept {
    std::uint32_t n = strong.load(std::memory_order_relaxed);
    // A plain increment could revive an object whose count has just reached zero, so the step is
    // taken only from a live count; a failed exchange reloads n.
    while (n != 0 && n < kDestroying) {
        if (strong.compare_exchange_weak(n, n + 1, std::memory_order_acquire,
                                         std::memory_order_relaxed))
            return true;
    }
    return false;
}

void WeakBlock::ReleaseWeak() noexcept {
    if (weak.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

}  // namespace detail

Object::~Object() {
    // Also reached when a constructor throws after handing out `this`: its weak references
    // must then see the object gone.
    const std::uintptr_t refs = refs_.load(std::memory_order_acquire);
    if (refs & kBlockTag) {
        BlockOf(refs)->strong.store(0, std::memory_order_release);
        // Gives up the object's own share of the block, which is freed here unless weak references
        // remain.
        BlockOf(refs)->ReleaseWeak();
    }
}

void Object::AddRefContended() const noexcept {
    std::uintptr_t refs = refs_.load(std::memory_order_acquire);
    do {
        if (refs & kBlockTag) {
            BlockOf(refs)->strong.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    } while (!refs_.compare_exchange_weak(refs, refs + kOneRef, std::memory_order_acquire,
                                          std::memory_order_acquire));
}

void Object::DestroyUnshared() const noexcept {
    // A reference taken and dropped during destruction moves the count from kDestroying to one
    // more and back, never to zero, so Destroy is not entered again.
    refs_.store(kDestroyingRefs, std::memory_order_relaxed);
    Destroy();
}

void Object::ReleaseShared() const noexcept {
    std::uintptr_t refs = refs_.load(std::memory_order_acquire);
    do {
        if (refs & kBlockTag) {
            detail::WeakBlock* block = BlockOf(refs);
            if (block->strong.fetch_sub(1, std::memory_order_acq_rel) != 1)
                return;
            block->strong.store(detail::WeakBlock::kDestroying, std::memory_order_relaxed);
            Destroy();
            return;
        }
    } while (!refs_.compare_exchange_weak(refs, refs == kOneRef ? kDestroyingRefs : refs - kOneRef,
                                          std::memory_order_acq_rel, std::memory_order_acquire));
    // A successful exchange leaves the old value in refs, so kOneRef here means this call dropped
    // the last reference.
    if (refs == kOneRef)
        Destroy();
}

// Moves the strong count into a new block. Another thread may change the count or install its
// own block meanwhile: the exchange then fails and is tried again against what it found.
detail::WeakBlock* Object::AcquireWeakBlock() const noexcept {
    std::uintptr_t refs = refs_.load(std::memory_order_acquire);
    std::unique_ptr<detail::WeakBlock> made;
    for (;;) {
        if (refs & kBlockTag) {
            detail::WeakBlock* block = BlockOf(refs);
            // Only an existing block needs this step: a new one starts with weak at 2, which
            // already counts the caller.
            block->weak.fetch_add(1, std::memory_order_relaxed);
            return block;
        }
        // With three strong references refs is 6 and the count 3. A retry must store it afresh, as
        // it may have changed.
        const auto count = static_cast<std::uint32_t>(refs / kOneRef);
        if (!made)
            made = std::make_unique<detail::WeakBlock>(count);
        else
            made->strong.store(count, std::memory_order_relaxed);
        if (refs_.compare_exchange_weak(refs,
                                        reinterpret_cast<std::uintptr_t>(made.get()) | kBlockTag,
                                        std::memory_order_acq_rel, std::memory_order_acquire))
            return made.release();
    }
}

}  // namespace Windows::Foundation
