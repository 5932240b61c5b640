#pragma once

// The platform's string: a sequence of UTF-16 code units. Equality is exact code-unit equality
// (same length, same units in the same order): no case folding, culture rules or normalisation.

#include <string>
#include <string_view>

namespace Windows::Foundation {

using hstring = std::u16string;

// Conversions at the edges (D-Bus and the terminal speak UTF-8). Ill-formed input becomes
// U+FFFD, so text from a remote device can never corrupt what is shown: in UTF-8 each maximal
// ill-formed subpart gives one U+FFFD (the usual decoders' practice); in UTF-16 each lone
// surrogate gives one.
std::string ToUtf8(std::u16string_view text);
hstring FromUtf8(std::string_view text);

}  // namespace Windows::Foundation
