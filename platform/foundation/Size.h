#pragma once

namespace Windows::Foundation {

// A width and a height, each a 32-bit float, width first.
struct Size {
    float Width = 0;
    float Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace Windows::Foundation
