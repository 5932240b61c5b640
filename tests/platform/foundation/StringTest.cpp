#include <gtest/gtest.h>

#include "platform/foundation/String.h"

using namespace Windows::Foundation;

namespace {
struct Text {
    std::string utf8;
    std::u16string utf16;
};

// The bytes of a case, for failure messages.
std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
        out += ' ';
    }
    return out;
}
}  // namespace

TEST(AString, RoundTripsWellFormedTextThroughUtf8) {
    const Text cases[] = {
        {"", u""},
        {"Vantorel", u"Vantorel"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"a\xC3\xA9\xF0\x9F\x8E\xB5z", u"a\u00E9\U0001F3B5z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << Hex(c.utf8);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << Hex(c.utf8);
    }
}

// Each maximal ill-formed subpart becomes one U+FFFD; what follows is read afresh.
TEST(AString, ReplacesIllFormedUtf8WithReplacementCharacters) {
    const Text cases[] = {
        {"\x80", u"\uFFFD"},
        {"\xBF"
         "a",
         u"\uFFFDa"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong NUL
        {"\xC1\xBF", u"\uFFFD\uFFFD"},                      // overlong
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xF5\x80", u"\uFFFD\uFFFD"},
        {"\xFF", u"\uFFFD"},
        {"\xE2\x82", u"\uFFFD"},  // truncated at the end
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},  // cut short by ASCII
        {"\xF0\x9F\x8E", u"\uFFFD"},
        {"a\xC3", u"a\uFFFD"},
        {"\xC3\xC3\xA9", u"\uFFFD\u00E9"},  // a new lead ends the subpart
        {"\xF0\x9F\x8E\xF0\x9F\x8E\xB5", u"\uFFFD\U0001F3B5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << Hex(c.utf8);
}

TEST(AString, WritesLoneSurrogatesAsReplacementCharacters) {
    const Text cases[] = {
        {"\xEF\xBF\xBD", u"\xD800"},
        {"\xEF\xBF\xBD", u"\xDC00"},
        {"a\xEF\xBF\xBD"
         "b",
         u"a\xD800"
         u"b"},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xD800"},  // the pair the wrong way round
        {"\xEF\xBF\xBD\xF0\x90\x80\x80", u"\xD800\xD800\xDC00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << Hex(c.utf8);
}

TEST(AString, ComparesByCodeUnitsOnly) {
    EXPECT_NE(hstring(u"Phone"), hstring(u"phone"));
    EXPECT_NE(FromUtf8("\xC3\xA9"), FromUtf8("e\xCC\x81"));  // composed vs decomposed
}
