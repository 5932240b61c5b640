#pragma once

// Boxed values: a string carried where the platform takes an object (a button's content).

#include <optional>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Foundation {

class IStringValue final : public virtual Object {
  public:
    explicit IStringValue(hstring value) : value_(std::move(value)) {}
    const hstring& Value() const noexcept { return value_; }
    const char* GetRuntimeClassName() const noexcept override {
        return "Windows.Foundation.String";
    }

  private:
    hstring value_;
};

inline Ref<Object> box_value(hstring value) {
    return make<IStringValue>(std::move(value));
}

// The string inside a boxed string; nothing for null or any other object.
inline std::optional<hstring> unbox_string(const Ref<Object>& value) {
    if (auto* s = dynamic_cast<IStringValue*>(value.get()))
        return s->Value();
    return std::nullopt;
}

}  // namespace Windows::Foundation
