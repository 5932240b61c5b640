#pragma once

#include <cstdint>

#include "platform/foundation/String.h"

namespace Windows::UI::Xaml::Interop {

enum class TypeKind : std::int32_t { Primitive = 0, Metadata = 1, Custom = 2 };

// A type's identity as the framework passes it: its full name and its kind.
struct TypeName {
    Foundation::hstring Name;
    TypeKind Kind = TypeKind::Custom;
    friend bool operator==(const TypeName&, const TypeName&) = default;
};

}  // namespace Windows::UI::Xaml::Interop
