/*
 * Checks what an installed IElementObserver is told when elements are written and when the rows of
 * a list change. The fixture installs a RecordingObserver, the tests write to elements, and the
 * records are compared by value. A parameterised test covers the property writes, and the other
 * tests follow a ListView whose items change after it was filled. The records hold raw pointers,
 * so a test has to keep its elements alive until it has compared them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/ElementObserver.h"
#include "platform/ui/xaml/RowTemplateFixture.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using namespace Vantorel::Testing;

namespace {

class TestPage final : public Page {};

struct Notification {
    UIElement* element;
    ElementProperty property;
    friend bool operator==(const Notification&, const Notification&) = default;
};

struct RowNotification {
    UIElement* list;
    RowsChange::Kind kind;
    std::uint32_t index;
    UIElement* row;
    std::u16string rowText;  // the row's text when the change was reported
    friend bool operator==(const RowNotification&, const RowNotification&) = default;
    friend void PrintTo(const RowNotification& n, std::ostream* os) {
        *os << (n.kind == RowsChange::Kind::Inserted ? "Inserted " : "Removed ") << n.index;
    }
};

class RecordingObserver final : public IElementObserver {
  public:
    void ElementChanged(UIElement& element, ElementProperty property) override {
        notifications.push_back({&element, property});
    }
    void RowsChanged(UIElement& element, const RowsChange& change) override {
        auto* row = dynamic_cast<FrameworkElement*>(change.row);
        // Reading the text inside the callback shows whether the row was already bound when it was
        // reported. A row that is no FrameworkElement is recorded with empty text.
        rowChanges.push_back({&element, change.kind, change.index, change.row,
                              row ? RowTemplate::TextOf(Ref<FrameworkElement>(row)) : u""});
    }
    std::vector<Notification> notifications;
    std::vector<RowNotification> rowChanges;
};

// Installs a recording observer for the duration of a test.
class AnElementObserver : public testing::Test {
  protected:
    void SetUp() override { SetElementObserver(&observer); }
    // The observer is a member of the fixture and was installed by address, so it has to be taken
    // out before the fixture is destroyed, or later writes would reach a dead object.
    void TearDown() override { SetElementObserver(nullptr); }
    RecordingObserver observer;
};

struct WriteCase {
    const char* name;
    std::function<Ref<UIElement>()> write;  // makes an element, writes it, gives it
    ElementProperty property;
};

class AnElementObserverOfWrites : public AnElementObserver,
                                  public testing::WithParamInterface<WriteCase> {};

TEST_P(AnElementObserverOfWrites, IsToldOfEachWriteAfterIt) {
    const auto& c = GetParam();
    auto element = c.write();
    // Stops the test on an empty list, where back() would be undefined. Only the last record is
    // compared, since the write is made twice and may leave several.
    ASSERT_FALSE(observer.notifications.empty());
    EXPECT_EQ(observer.notifications.back(), (Notification{element.get(), c.property}));
}

// Wraps a write for the table of cases. The work is put off until the test calls the function,
// because the table is built before the fixture installs its observer. Returning a UIElement lets
// cases for different element types share one table.
template <class T, class F>
std::function<Ref<UIElement>()> Writing(F write) {
    return [write] {
        auto element = make<T>();
        write(*element);
        write(*element);  // the same value again is still reported
        return Ref<UIElement>(element);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Writes, AnElementObserverOfWrites,
    testing::Values(
        WriteCase{"Text", Writing<TextBlock>([](TextBlock& e) { e.Text(u"Connected"); }),
                  ElementProperty::Text},
        WriteCase{"Caption", Writing<Button>([](Button& e) { e.Content(box_value(u"Open")); }),
                  ElementProperty::Content},
        WriteCase{"IsEnabled", Writing<Button>([](Button& e) { e.IsEnabled(false); }),
                  ElementProperty::IsEnabled},
        WriteCase{"PageContent", Writing<TestPage>([](TestPage& e) { e.Content(make<Grid>()); }),
                  ElementProperty::Content},
        WriteCase{"Children",
                  Writing<StackPanel>([](StackPanel& e) { e.AppendChild(make<TextBlock>()); }),
                  ElementProperty::Children},
        WriteCase{"Margin", Writing<Grid>([](Grid& g) {
                      // Margin, grid placement, row definitions and orientation are all reported
                      // as Layout, so the notification does not tell which of them was written.
                      g.Margin({1, 2, 3, 4});
                  }),
                  ElementProperty::Layout},
        WriteCase{"GridPlacement", Writing<Button>([](Button& e) { e.GridPlacement(1, 0); }),
                  ElementProperty::Layout},
        WriteCase{"RowDefinitions", Writing<Grid>([](Grid& g) {
                      g.RowDefinitions({{1, GridUnitType::Auto}});
                  }),
                  ElementProperty::Layout},
        WriteCase{"Orientation", Writing<StackPanel>([](StackPanel& s) {
                      s.Orientation(Orientation::Horizontal);
                  }),
                  ElementProperty::Layout},
        WriteCase{"DataContext",
                  Writing<StackPanel>([](StackPanel& e) { e.DataContext(box_value(u"x")); }),
                  ElementProperty::DataContext}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnElementObserver, IsToldOfEachRowThatJoinsOrLeavesAListWithItsIndexOnceItIsBound) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a", u"b"});
    list->ItemsSource(items);
    // These references keep the rows alive after they leave the list, so the pointers compared
    // below still belong to them.
    const auto a = list->Rows()[0], b = list->Rows()[1];
    using Kind = RowsChange::Kind;
    auto note = [&](Kind kind, std::uint32_t index, const Ref<FrameworkElement>& row,
                    std::u16string text) {
        return RowNotification{list.get(), kind, index, row.get(), std::move(text)};
    };
    EXPECT_EQ(observer.rowChanges,
              (std::vector{note(Kind::Inserted, 0, a, u"a"), note(Kind::Inserted, 1, b, u"b")}));

    observer.rowChanges.clear();
    // The rows go from a, b to a, x, b, and the removal then leaves x, b. Each index is the row's
    // place at the moment of its own change, so x is reported at 1 and a at 0.
    items->InsertAt(1, make<IStringValue>(u"x"));
    const auto x = list->Rows()[1];
    items->RemoveAt(0);
    EXPECT_EQ(observer.rowChanges,
              (std::vector{note(Kind::Inserted, 1, x, u"x"), note(Kind::Removed, 0, a, u"a")}));

    // A reset: each old row leaves, last first, then each new one joins.
    observer.rowChanges.clear();
    // Turns the rows x, b into y. Going from the end, b leaves at 1 and x at 0, and then y joins
    // at 0.
    list->ItemsSource(MakeItems({u"y"}));
    // Stops here on a wrong count, as the checks below index into the vector.
    ASSERT_EQ(observer.rowChanges.size(), 3u);
    EXPECT_EQ(observer.rowChanges[0], note(Kind::Removed, 1, b, u"b"));
    EXPECT_EQ(observer.rowChanges[1], note(Kind::Removed, 0, x, u"x"));
    EXPECT_EQ(observer.rowChanges[2], note(Kind::Inserted, 0, list->Rows()[0], u"y"));
}

TEST_F(AnElementObserver, IsToldOfTheSelectionMovingUpWhenARowAboveItLeaves) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a", u"b", u"c"});
    list->ItemsSource(items);
    auto selectionChanges = [&] {
        return std::count(observer.notifications.begin(), observer.notifications.end(),
                          Notification{list.get(), ElementProperty::SelectedItem});
    };
    list->Select(2);
    EXPECT_EQ(selectionChanges(), 1);
    observer.notifications.clear();
    // Item c was selected at index 2 and now sits at index 1. The item is the same, yet its move
    // is reported, and only once.
    items->RemoveAt(0);
    EXPECT_EQ(selectionChanges(), 1) << "the selected item moved up";
    EXPECT_EQ(list->SelectedIndex(), 1);
}

}  // namespace
