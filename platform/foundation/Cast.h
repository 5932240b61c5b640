#pragma once

// Type tests on handed-over objects: null passes as null; an object of another type raises an
// invalid-cast error, E_NOINTERFACE (as), or gives null (try_as).

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"

namespace Windows::Foundation {

template <class T, class U>
Ref<T> try_as(U* from) noexcept {
    return Ref<T>(dynamic_cast<T*>(from));
}

template <class T, class U>
Ref<T> try_as(const Ref<U>& from) noexcept {
    return try_as<T>(from.get());
}

template <class T, class U>
Ref<T> as(U* from) {
    if (!from)
        return nullptr;
    T* to = dynamic_cast<T*>(from);
    if (!to)
        ThrowInvalidCast(from->GetRuntimeClassName());
    return Ref<T>(to);
}

template <class T, class U>
Ref<T> as(const Ref<U>& from) {
    return as<T>(from.get());
}

}  // namespace Windows::Foundation
