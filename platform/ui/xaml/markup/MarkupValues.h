#pragma once

// The literal value forms the markup accepts for layout properties. Each parser gives nothing
// for a value that does not have its form; surrounding white space is allowed.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/xaml/FrameworkElement.h"
#include "platform/ui/xaml/controls/Grid.h"

namespace Windows::UI::Xaml::Markup {

// A finite decimal number ("12", "-4.5", "1e2").
std::optional<double> ParseNumber(std::string_view text);
// A size: a non-negative number, or "Auto" (NaN, automatic).
std::optional<double> ParseLength(std::string_view text);
// "u" (all sides), "h,v" (left and right, top and bottom) or "l,t,r,b"; commas or spaces.
std::optional<Thickness> ParseThickness(std::string_view text);
// "Auto", "*", "2*" (star share), "40" (pixels); no negative values.
std::optional<Controls::GridLength> ParseGridLength(std::string_view text);
// A decimal 32-bit integer.
std::optional<std::int32_t> ParseInteger(std::string_view text);
// "True" or "False", in any letter case.
std::optional<bool> ParseBoolean(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// A name as x:Name and event handlers use it: a letter or '_', then letters, digits or '_'.
bool IsIdentifier(std::string_view text);

}  // namespace Windows::UI::Xaml::Markup
