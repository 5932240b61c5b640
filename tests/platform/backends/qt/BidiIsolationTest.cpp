// The isolation of a bracketed name in what a status line draws, and the way back from a
// drawn offset to the text's own.

#include "platform/backends/qt/BidiIsolation.h"

#include <gtest/gtest.h>

namespace {

using Backends::Widgets::IsolateBracketed;

// U+2068 opens a first-strong isolate and U+2069 closes it; both are invisible, so the tests spell
// them as escapes.
constexpr char16_t kIsolate = u'\u2068';
constexpr char16_t kPop = u'\u2069';

struct Isolation {
    const char* what;
    const char16_t* text;
    const char16_t* drawn;
    friend void PrintTo(const Isolation& isolation, std::ostream* os) { *os << isolation.what; }
};

class ABracketedName : public ::testing::TestWithParam<Isolation> {};

TEST_P(ABracketedName, IsIsolatedInWhatIsDrawnAndEveryOffsetMapsBack) {
    const QString text = QString::fromUtf16(GetParam().text);
    const auto isolated = IsolateBracketed(text);
    EXPECT_EQ(isolated.display, QString::fromUtf16(GetParam().drawn));
    // One entry for each UTF-16 unit plus one for the end. The loop below indexes the vector
    // without a check, so a wrong size has to stop the test here.
    ASSERT_EQ(isolated.displayOffsets.size(), static_cast<std::size_t>(text.size()) + 1);
    for (int i = 0; i < text.size(); ++i) {
        const int at = isolated.displayOffsets[static_cast<std::size_t>(i)];
        EXPECT_EQ(isolated.display[at], text[i]) << "offset " << i;
        // The round trip: in "[ab] c", 'a' is at 1 in the text and at 2 in the drawn string, after
        // the isolate, so TextOffset(2) has to give 1 again.
        EXPECT_EQ(isolated.TextOffset(at), i) << "offset " << i;
    }
    EXPECT_EQ(isolated.TextOffset(static_cast<int>(isolated.display.size())), text.size());
}

// The isolated part runs up to the outer bracket: in "[Phone [2]] Error" the pop stands before the
// second ']', not the first. Empty brackets and an opening without its closing bracket get no
// marks, so there the drawn string equals the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ABracketedName,
    ::testing::Values(Isolation{"StatusWithAName", u"[\u0647\u0627\u062a\u0641] Connected",
                                u"[\u2068\u0647\u0627\u062a\u0641\u2069] Connected"},
                      Isolation{"NameWithBrackets", u"[Phone [2]] Error",
                                u"[\u2068Phone [2]\u2069] Error"},
                      Isolation{"NoBrackets", u"Select a device.", u"Select a device."},
                      Isolation{"EmptyName", u"[] Connected", u"[] Connected"},
                      Isolation{"OnlyAnOpening", u"[Phone", u"[Phone"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(AnIsolationMark, CountsAsTheCharacterAfterIt) {
    const auto isolated = IsolateBracketed(QStringLiteral("[ab] c"));
    ASSERT_EQ(isolated.display[1], QChar(kIsolate));
    ASSERT_EQ(isolated.display[4], QChar(kPop));
    EXPECT_EQ(isolated.TextOffset(1), 1) << "the isolate stands before 'a'";
    EXPECT_EQ(isolated.TextOffset(4), 3) << "the pop stands before ']'";
}

}  // namespace
