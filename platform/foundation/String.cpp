/*
 * Converts between UTF-8 and UTF-16 one code point at a time, without failing on ill-formed input:
 * what cannot be decoded becomes U+FFFD. ToUtf8 joins surrogate pairs and hands each code point to
 * AppendUtf8. FromUtf8 lets ReadLead classify the first byte, checks the continuation bytes
 * against the range it gave, and writes through AppendUtf16.
 */
#include "platform/foundation/String.h"

#include <cstdint>

namespace Windows::Foundation {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a lead byte says: how many continuation bytes follow (-1: it cannot start a sequence),
// its payload, and the range the first continuation byte must fall in (which rules out
// overlong forms, surrogates and values past U+10FFFF).
struct Lead {
    int trailing;
    char32_t bits;
    std::uint8_t lo = 0x80;
    std::uint8_t hi = 0xBF;
};

Lead ReadLead(std::uint8_t b) {
    if (b < 0x80)
        return {0, b};
    if (b >= 0xC2 && b <= 0xDF)
        return {1, char32_t{b} & 0x1Fu};
    if (b >= 0xE0 && b <= 0xEF)
        return {2, char32_t{b} & 0x0Fu, static_cast<std::uint8_t>(b == 0xE0 ? 0xA0 : 0x80),
                static_cast<std::uint8_t>(b == 0xED ? 0x9F : 0xBF)};
    if (b >= 0xF0 && b <= 0xF4)
        return {3, char32_t{b} & 0x07u, static_cast<std::uint8_t>(b == 0xF0 ? 0x90 : 0x80),
                static_cast<std::uint8_t>(b == 0xF4 ? 0x8F : 0xBF)};
    // Covers stray continuation bytes 80 to BF, the leads C0 and C1, which could only start
    // overlong forms, and F5 upwards.
    return {-1, 0};
}

void AppendUtf16(hstring& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}
}  // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bound on i + 1 comes before the look at the next unit, so a high surrogate at the
        // end falls to the branch for lone ones.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

hstring FromUtf8(std::string_view text) {
    hstring out;
    // Enough for the whole result: a sequence of one to three bytes gives one unit, and four bytes
    // give two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Lead lead = ReadLead(static_cast<std::uint8_t>(text[i++]));
        char32_t c = lead.bits;
        std::uint8_t lo = lead.lo;
        std::uint8_t hi = lead.hi;
        int need = lead.trailing;
        // Each maximal ill-formed subpart becomes one U+FFFD; the byte that ends it starts
        // the next sequence.
        for (; need > 0 && i < text.size(); --need) {
            const auto b = static_cast<std::uint8_t>(text[i]);
            if (b < lo || b > hi)
                break;
            // For E2 82 AC the lead leaves 2, then 0x82, then 0x20AC.
            c = (c << 6) | (b & 0x3F);
            // Only the first continuation byte has a narrowed range; later ones take the full 80
            // to BF.
            lo = 0x80;
            hi = 0xBF;
            ++i;
        }
        // A cut-off sequence leaves need above zero and an invalid lead leaves it at -1; both give
        // U+FFFD. ED A0 80, an encoded surrogate, gives three, because A0 is refused after ED and
        // then fails as a lead, as does 80.
        AppendUtf16(out, need == 0 ? c : kReplacement);
    }
    return out;
}

}  // namespace Windows::Foundation
