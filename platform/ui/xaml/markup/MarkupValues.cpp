/*
 * Turns attribute text into numbers, lengths, thicknesses, grid sizes, integers and booleans,
 * giving an empty optional when the text does not fit. ParseNumber is the base for the
 * floating-point forms: ParseLength, ParseThickness and ParseGridLength add their own rules on
 * sign, keyword or field count. No state is kept and bad text raises nothing, so the caller
 * decides how to report it.
 */
#include "platform/ui/xaml/markup/MarkupValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace Windows::UI::Xaml::Markup {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits at commas and runs of white space; an empty field (",,") gives nothing.
std::optional<std::vector<std::string_view>> SplitList(std::string_view text) {
    std::vector<std::string_view> fields;
    text = Trim(text);
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && text[end] != ',' && !IsSpace(text[end]))
            ++end;
        // A comma where a field should start, as in ",1" or "1,,2", leaves end at 0. Without this
        // return the loop would remove nothing and never finish.
        if (end == 0)
            return std::nullopt;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end);
        text = Trim(text);
        // Takes at most one comma between fields, with white space allowed on both sides, so "1 ,
        // 2" gives two fields. A comma with nothing after it, as in "1,", fails.
        if (!text.empty() && text.front() == ',') {
            text.remove_prefix(1);
            text = Trim(text);
            if (text.empty())
                return std::nullopt;
        }
    }
    return fields;
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool IsIdentifier(std::string_view text) {
    if (text.empty())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // A digit is refused only at the front: "_1" passes, "1a" does not.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

std::optional<double> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12px" parses as 12 and is refused
    // by the end check. It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseLength(std::string_view text) {
    // Only the keyword can yield NaN, because ParseNumber refuses "nan"; NaN in the result
    // therefore means automatic and nothing else.
    if (EqualsIgnoringCase(Trim(text), "Auto"))
        return std::numeric_limits<double>::quiet_NaN();
    auto value = ParseNumber(text);
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

std::optional<Thickness> ParseThickness(std::string_view text) {
    auto fields = SplitList(text);
    if (!fields)
        return std::nullopt;
    std::vector<double> values;
    for (auto field : *fields) {
        auto value = ParseNumber(field);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    // "4,8" becomes {4, 8, 4, 8}. Empty text splits into no fields and ends in the default case,
    // as three fields do.
    switch (values.size()) {
        case 1:
            return Thickness{values[0], values[0], values[0], values[0]};
        case 2:
            return Thickness{values[0], values[1], values[0], values[1]};
        case 4:
            return Thickness{values[0], values[1], values[2], values[3]};
        default:
            return std::nullopt;
    }
}

std::optional<Controls::GridLength> ParseGridLength(std::string_view text) {
    using Controls::GridUnitType;
    text = Trim(text);
    if (EqualsIgnoringCase(text, "Auto"))
        return Controls::GridLength{1, GridUnitType::Auto};
    if (!text.empty() && text.back() == '*') {
        text.remove_suffix(1);
        if (text.empty())
            return Controls::GridLength{1, GridUnitType::Star};
        auto share = ParseNumber(text);
        // The text was trimmed before the star came off, so a space at its end stood between
        // number and star. "2 *" is refused here, since ParseNumber would trim that space and
        // accept it.
        if (!share || *share < 0 || IsSpace(text.back()))
            return std::nullopt;
        return Controls::GridLength{*share, GridUnitType::Star};
    }
    auto pixels = ParseNumber(text);
    if (!pixels || *pixels < 0)
        return std::nullopt;
    return Controls::GridLength{*pixels, GridUnitType::Pixel};
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 2147483648 sets the error as out of range; "1.5" stops at the point and fails the end check.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolean(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "True"))
        return true;
    if (EqualsIgnoringCase(text, "False"))
        return false;
    return std::nullopt;
}

}  // namespace Windows::UI::Xaml::Markup
