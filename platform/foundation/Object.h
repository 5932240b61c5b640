#pragma once

// The platform's object model: every platform and app object derives from Object, which carries
// an intrusive, thread-safe reference count and supports weak references. A new object starts
// with one reference that make<T>() adopts, so a constructor may hand out `this` (as Ref or
// WeakRef) without the object being destroyed when that reference is dropped again.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Windows::Foundation {

class Object;

namespace detail {
// Made when the first weak reference to an object is taken; from then on it carries the
// object's strong count, and it outlives the object while weak references remain. `weak`
// counts weak references plus one for the object itself. While the object is being destroyed
// `strong` carries kDestroying, so a reference its destructor takes and drops again neither
// resurrects it nor destroys it twice.
struct WeakBlock {
    static constexpr std::uint32_t kDestroying = 1u << 30;

    std::atomic<std::uint32_t> strong;
    std::atomic<std::uint32_t> weak{2};  // the object's and the first weak reference's

    explicit WeakBlock(std::uint32_t count) noexcept : strong(count) {}
    // Takes a strong reference if the object is still alive.
    bool TryAddStrong() noexcept;
    void ReleaseWeak() noexcept;
};
}  // namespace detail

template <class T>
class Ref;
template <class T>
class WeakRef;

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void AddRef() const noexcept {
        std::uintptr_t refs = refs_.load(std::memory_order_relaxed);
        if ((refs & kBlockTag) ||
            !refs_.compare_exchange_weak(refs, refs + kOneRef, std::memory_order_relaxed))
            AddRefContended();
    }
    void Release() const noexcept {
        // The caller's reference is the only one, strong or weak: no other thread can reach
        // the object to race its end, so that goes without an atomic step.
        if (refs_.load(std::memory_order_acquire) == kOneRef)
            DestroyUnshared();
        else
            ReleaseShared();
    }

    // The full name of the object's runtime class, for diagnostics and type information.
    virtual const char* GetRuntimeClassName() const noexcept { return "Windows.Foundation.Object"; }

  protected:
    virtual ~Object();
    // Called once the last strong reference is gone. A type that the platform keeps alive by
    // other means while it works on it (an action whose handler is queued) puts its end off
    // until that work lets go.
    virtual void Destroy() const noexcept { delete this; }

  private:
    template <class T>
    friend class WeakRef;

    // `refs_` holds the strong count times kOneRef until a weak reference is taken, and the
    // weak block's address tagged with kBlockTag after that: an object nobody references
    // weakly is one allocation.
    static constexpr std::uintptr_t kBlockTag = 1;
    static constexpr std::uintptr_t kOneRef = 2;
    static constexpr std::uintptr_t kDestroyingRefs =
        std::uintptr_t{detail::WeakBlock::kDestroying} * kOneRef;

    static detail::WeakBlock* BlockOf(std::uintptr_t refs) noexcept {
        return reinterpret_cast<detail::WeakBlock*>(refs & ~kBlockTag);
    }
    // The paths with a weak block, another thread's step in between, or other holders.
    // Loads there acquire: a weak block another thread has just installed is read only after
    // its making.
    void AddRefContended() const noexcept;
    void ReleaseShared() const noexcept;
    void DestroyUnshared() const noexcept;
    // The weak block with one more weak reference counted, made on first use.
    detail::WeakBlock* AcquireWeakBlock() const noexcept;

    // A new object starts with one reference, which make<T>() adopts.
    mutable std::atomic<std::uintptr_t> refs_{kOneRef};
};

// An owning, intrusive reference. Null is a valid value.
template <class T>
class Ref {
  public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    // Takes a new reference to `p`.
    explicit Ref(T* p) noexcept : p_(p) {
        if (p_)
            p_->AddRef();
    }
    Ref(const Ref& o) noexcept : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
    noexcept : Ref(static_cast<T*>(o.get())) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& o)
    noexcept : p_(static_cast<T*>(o.detach())) {}
    ~Ref() { reset(); }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset() noexcept {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }
    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    static Ref adopt(T* p) noexcept {
        Ref r;
        r.p_ = p;
        return r;
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

  private:
    T* p_ = nullptr;
};

// A weak reference: does not keep the object alive; get() gives a strong reference or null.
template <class T>
class WeakRef {
  public:
    WeakRef() noexcept = default;
    WeakRef(std::nullptr_t) noexcept {}
    explicit WeakRef(T* p) noexcept : p_(p) {
        if (p_) {
            block_ = static_cast<const Object*>(p_)->AcquireWeakBlock();
        }
    }
    WeakRef(const Ref<T>& r) noexcept : WeakRef(r.get()) {}
    WeakRef(const WeakRef& o) noexcept : p_(o.p_), block_(o.block_) {
        if (block_)
            block_->weak.fetch_add(1, std::memory_order_relaxed);
    }
    WeakRef(WeakRef&& o) noexcept
        : p_(std::exchange(o.p_, nullptr)), block_(std::exchange(o.block_, nullptr)) {}
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(p_, o.p_);
        std::swap(block_, o.block_);
        return *this;
    }
    ~WeakRef() {
        if (block_)
            block_->ReleaseWeak();
    }

    Ref<T> get() const noexcept {
        if (block_ && block_->TryAddStrong())
            return Ref<T>::adopt(p_);
        return nullptr;
    }
    explicit operator bool() const noexcept { return block_ != nullptr; }

  private:
    T* p_ = nullptr;
    detail::WeakBlock* block_ = nullptr;
};

// Creates an object and adopts its initial reference.
template <class T, class... A>
Ref<T> make(A&&... args) {
    return Ref<T>::adopt(new T(std::forward<A>(args)...));
}

}  // namespace Windows::Foundation
