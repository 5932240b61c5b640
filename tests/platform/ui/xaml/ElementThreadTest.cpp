#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/String.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "support/UiThread.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml::Controls;
using Vantorel::Testing::UiThread;
using Windows::UI::Core::CoreDispatcher;

// An element's state, touched from another thread than the UI thread that made it: with
// thread checks built in, the first such access ends the program and names itself.
struct WrongThreadAccess {
    const char* name;
    const char* says;  // a pattern of what standard error says
    void (*access)(TextBlock&);
    friend void PrintTo(const WrongThreadAccess& a, std::ostream* os) { *os << a.name; }
};

class AnElementDeathTest : public ::testing::TestWithParam<WrongThreadAccess> {};

TEST_P(AnElementDeathTest, EndsTheProgramAtTheFirstAccessFromAnotherThread) {
#if !defined(VANTOREL_THREAD_CHECKS)
    GTEST_SKIP() << "thread checks are not built in";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const WrongThreadAccess& a = GetParam();
    EXPECT_DEATH(
        {
            CoreDispatcher::CreateForCurrentThread();
            auto text = make<TextBlock>();
            std::thread([&] { a.access(*text); }).join();
        },
        a.says);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Properties, AnElementDeathTest,
    ::testing::Values(
        WrongThreadAccess{"Getter", "vantorel: .*TextBlock::Text\\(\\) const called from the wrong",
                          [](TextBlock& block) { (void)block.Text(); }},
        WrongThreadAccess{"Setter",
                          "vantorel: .*TextBlock::Text\\(Windows::Foundation::hstring\\) called "
                          "from the wrong",
                          [](TextBlock& block) { block.Text(FromUtf8("late")); }},
        WrongThreadAccess{"Tree",
                          "vantorel: .*FrameworkElement::LoadTree\\(\\) called from the wrong",
                          [](TextBlock& block) { block.LoadTree(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A tree built where no UI thread runs belongs to none yet: the UI thread that is given it
// uses it freely.
TEST(AnElementMadeOffAnyUiThread, IsUsedOnTheUiThreadThatTakesItOver) {
    CoreDispatcher::ClearForCurrentThread();
    auto panel = make<StackPanel>();
    auto text = make<TextBlock>();
    panel->AppendChild(text);
    UiThread ui;
    ui.Post([&] {
        text->Text(FromUtf8("shown"));
        panel->LoadTree();
    });
    ui.Drain();
    EXPECT_EQ(ToUtf8(text->Text()), "shown");
    EXPECT_TRUE(text->IsLoaded());
}
