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

class RecordingObserver final : public IElementObserver {
  public:
    void ElementChanged(UIElement& element, ElementProperty property) override {
        notifications.push_back({&element, property});
    }
    std::vector<Notification> notifications;
};

// Installs a recording observer for the duration of a test.
class AnElementObserver : public testing::Test {
  protected:
    void SetUp() override { SetElementObserver(&observer); }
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
    ASSERT_FALSE(observer.notifications.empty());
    EXPECT_EQ(observer.notifications.back(), (Notification{element.get(), c.property}));
}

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

TEST_F(AnElementObserver, IsToldOfRowAndSelectionChangesOfAList) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a", u"b"});
    list->ItemsSource(items);
    auto onList = [&](ElementProperty property) {
        return std::count(observer.notifications.begin(), observer.notifications.end(),
                          Notification{list.get(), property});
    };
    const auto rowChanges = onList(ElementProperty::Rows);
    EXPECT_GE(rowChanges, 1);

    items->Append(make<IStringValue>(u"c"));
    EXPECT_EQ(onList(ElementProperty::Rows), rowChanges + 1);
    list->Select(2);
    EXPECT_EQ(onList(ElementProperty::SelectedItem), 1);
    items->RemoveAt(2);
    EXPECT_EQ(onList(ElementProperty::Rows), rowChanges + 2);
    EXPECT_EQ(onList(ElementProperty::SelectedItem), 2);
    EXPECT_EQ(observer.notifications.back(),
              (Notification{list.get(), ElementProperty::SelectedItem}));
}

TEST_F(AnElementObserver, SeesARowBoundBeforeItIsToldTheRowsChanged) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({});
    list->ItemsSource(items);
    observer.notifications.clear();

    items->Append(make<IStringValue>(u"a"));
    ASSERT_FALSE(observer.notifications.empty());
    EXPECT_EQ(observer.notifications.back(), (Notification{list.get(), ElementProperty::Rows}));
    EXPECT_EQ(RowTemplate::TextOf(list->Rows()[0]), u"a");
}

}  // namespace
