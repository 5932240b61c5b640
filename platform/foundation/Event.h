#pragma once

// Events with registration tokens. Adding and removing handlers may race with raising from any
// thread: a raise invokes the handlers of a snapshot taken under the lock, outside the lock, so
// a handler may itself add or remove handlers (the change applies to later raises).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"

namespace Windows::Foundation {

struct EventRegistrationToken {
    std::int64_t value = 0;
    friend bool operator==(EventRegistrationToken, EventRegistrationToken) = default;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // An empty handler is an invalid argument.
    EventRegistrationToken add(Handler handler) {
        if (!handler)
            ThrowInvalidArgument("The event handler is empty.");
        std::lock_guard lock(mutex_);
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        const EventRegistrationToken token{++lastToken_};
        next->emplace_back(token, std::make_shared<const Handler>(std::move(handler)));
        handlers_ = std::move(next);
        return token;
    }

    // Removing an unknown token does nothing.
    void remove(EventRegistrationToken token) {
        std::lock_guard lock(mutex_);
        if (!handlers_)
            return;
        auto next = std::make_shared<List>();
        for (const auto& entry : *handlers_)
            if (!(entry.first == token))
                next->push_back(entry);
        handlers_ = next->empty() ? nullptr : std::move(next);
    }

    // Invokes every handler registered when the raise began, in registration order. An error
    // from a handler propagates to the raiser; later handlers are not called.
    void operator()(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (!snapshot)
            return;
        for (const auto& entry : *snapshot)
            (*entry.second)(args...);
    }

    bool empty() const {
        std::lock_guard lock(mutex_);
        return !handlers_;
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_ ? handlers_->size() : 0;
    }

  private:
    using List = std::vector<std::pair<EventRegistrationToken, std::shared_ptr<const Handler>>>;
    mutable std::mutex mutex_;
    // Null while no handler is registered: most elements' events never get one, and an element
    // made or destroyed then allocates nothing for them.
    std::shared_ptr<const List> handlers_;
    std::int64_t lastToken_ = 0;
};

// Sender-and-arguments handlers, as the platform's typed events use them.
template <class TSender, class TArgs>
using TypedEventHandler = std::function<void(const Ref<TSender>&, const Ref<TArgs>&)>;

template <class TSender, class TArgs>
using TypedEvent = Event<const Ref<TSender>&, const Ref<TArgs>&>;

// A handler that calls a member of `owner` for as long as the owner lives; it holds the owner
// weakly, so an element's subscription never keeps the page that subscribed alive. A member's
// result (a fire-and-forget coroutine's) is dropped.
template <class T, class R, class... Args>
std::function<void(Args...)> WeakHandler(T* owner, R (T::*member)(Args...)) {
    return [weak = WeakRef<T>(owner), member](Args... args) {
        if (auto strong = weak.get())
            ((*strong).*member)(std::forward<Args>(args)...);
    };
}

}  // namespace Windows::Foundation
