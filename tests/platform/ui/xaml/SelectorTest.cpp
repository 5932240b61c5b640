/*
 * Checks which item a ListView has selected and when it says so. The fixture joins a three-item
 * list to a recorder that counts SelectionChanged and keeps its latest arguments; tests then call
 * Select, edit the items or replace the source, and compare index, item and event count. The
 * selection follows the item and not the position, so a shifted index is no change of selection
 * and raises nothing, while losing the item raises one event.
 */
#include <gtest/gtest.h>

#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/RowTemplateFixture.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using namespace Vantorel::Testing;

namespace {

// Counts SelectionChanged and keeps the last arguments.
struct SelectionRecorder {
    // The handler keeps this, so the recorder must not be moved or copied away while the selector
    // can still raise the event.
    explicit SelectionRecorder(Selector& selector) {
        selector.SelectionChanged([this](const auto& sender, const auto& args) {
            ++count;
            lastSender = sender;
            lastArgs = args;
        });
    }
    int count = 0;
    Ref<Object> lastSender;
    Ref<SelectionChangedEventArgs> lastArgs;
};

class ASelector : public testing::Test {
  protected:
    // The recorder is already listening at this point. Tests that expect a count of 1 after one
    // Select thus also check that assigning the source raises nothing.
    void SetUp() override {
        list->ItemTemplate(rows.Template());
        list->ItemsSource(items);
    }
    // Reads the list as it is now: after an edit the same index may name another item.
    Ref<Object> Item(std::uint32_t i) const { return items->GetAt(i); }

    RowTemplate rows;
    // Must stand before recorder, which is initialized from it; members are initialized in the
    // order they are declared.
    Ref<ListView> list = make<ListView>();
    Ref<Items> items = MakeItems({u"a", u"b", u"c"});
    SelectionRecorder recorder{*list};
};

TEST_F(ASelector, RaisesSelectionChangedOnceForEachChangeTheUserMakes) {
    list->Select(1);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.lastSender.get(), static_cast<Object*>(list.get()));
    EXPECT_TRUE(recorder.lastArgs->RemovedItems().empty());
    EXPECT_EQ(recorder.lastArgs->AddedItems(), std::vector{Item(1)});
    EXPECT_EQ(list->SelectedItem(), Item(1));

    list->Select(2);
    EXPECT_EQ(recorder.count, 2);
    EXPECT_EQ(recorder.lastArgs->RemovedItems(), std::vector{Item(1)});
    EXPECT_EQ(recorder.lastArgs->AddedItems(), std::vector{Item(2)});

    // The index -1 clears the selection and is a change like the others: c is reported as removed
    // and nothing as added.
    list->Select(-1);
    EXPECT_EQ(recorder.count, 3);
    EXPECT_EQ(recorder.lastArgs->RemovedItems(), std::vector{Item(2)});
    EXPECT_TRUE(recorder.lastArgs->AddedItems().empty());
    EXPECT_EQ(list->SelectedItem(), nullptr);
    EXPECT_EQ(list->SelectedIndex(), -1);
}

TEST_F(ASelector, RaisesNothingWhenTheSelectionStaysAsItWas) {
    list->Select(-1);
    EXPECT_EQ(recorder.count, 0);
    list->Select(0);
    list->Select(0);
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(ASelector, RefusesAnIndexOutOfRangeAndKeepsItsSelection) {
    list->Select(1);
    // With three items the accepted indexes are 0 to 2, plus -1 for none, so 3 and -2 are the
    // nearest values on either side that must be refused.
    for (const std::int32_t index : {3, -2, 100}) {
        EXPECT_EQ(CodeRaisedBy([&] { list->Select(index); }), HResults::E_BOUNDS) << index;
        EXPECT_EQ(list->SelectedIndex(), 1);
    }
    EXPECT_EQ(recorder.count, 1);
}

struct ListEditCase {
    const char* name;
    std::function<void(Items&)> edit;
    std::int32_t selectedIndex;  // after the edit; b was selected at 1
    bool stillSelectsB;
    int events;  // SelectionChanged raised by the edit
};

// ASelector is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ASelectorWhoseListChanges : public ASelector,
                                  public testing::WithParamInterface<ListEditCase> {};

TEST_P(ASelectorWhoseListChanges, KeepsOrDropsItsSelection) {
    const auto& c = GetParam();
    // Taken before the edit, since afterwards Item(1) may be a different item or out of range.
    const auto b = Item(1);
    list->Select(1);
    // Forgets the event from the Select above, so that the count covers the edit alone.
    recorder.count = 0;

    c.edit(*items);

    EXPECT_EQ(list->SelectedIndex(), c.selectedIndex);
    EXPECT_EQ(list->SelectedItem(), c.stillSelectsB ? b : nullptr);
    EXPECT_EQ(recorder.count, c.events);
    // Without an event from the edit, lastArgs would still be those of the first Select, so they
    // are examined only when one was raised.
    if (c.events == 1) {
        EXPECT_EQ(recorder.lastArgs->RemovedItems(), std::vector{b});
        EXPECT_TRUE(recorder.lastArgs->AddedItems().empty());
    }
}

// Inserting at index 1, where b stands, pushes b to 2 and the selection goes with it. Inserting at
// 2 lands behind b and leaves the index at 1.
INSTANTIATE_TEST_SUITE_P(
    Edits, ASelectorWhoseListChanges,
    testing::Values(
        ListEditCase{"InsertionBeforeShiftsIt",
                     [](Items& i) { i.InsertAt(0, make<IStringValue>(u"x")); }, 2, true, 0},
        ListEditCase{"InsertionAtItsIndexShiftsIt",
                     [](Items& i) { i.InsertAt(1, make<IStringValue>(u"x")); }, 2, true, 0},
        ListEditCase{"InsertionAfterKeepsIt",
                     [](Items& i) { i.InsertAt(2, make<IStringValue>(u"x")); }, 1, true, 0},
        ListEditCase{"RemovalBeforeShiftsIt", [](Items& i) { i.RemoveAt(0); }, 0, true, 0},
        ListEditCase{"RemovalAfterKeepsIt", [](Items& i) { i.RemoveAt(2); }, 1, true, 0},
        ListEditCase{"RemovalOfTheSelectedItemLeavesNothingSelected",
                     [](Items& i) { i.RemoveAt(1); }, -1, false, 1},
        ListEditCase{"ClearingLeavesNothingSelected", [](Items& i) { i.Clear(); }, -1, false, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ASelector, LeavesNothingSelectedWhenItsItemsSourceIsReplaced) {
    list->Select(2);
    list->ItemsSource(MakeItems({u"x", u"y", u"z"}));
    EXPECT_EQ(list->SelectedIndex(), -1);
    EXPECT_EQ(list->SelectedItem(), nullptr);
    // One event for selecting c and one for losing it with the old list; index 2 exists in the new
    // list too but is not carried over.
    EXPECT_EQ(recorder.count, 2);
}

TEST_F(ASelector, SelectsByIndexAfterItsSelectionMoved) {
    list->Select(1);
    items->RemoveAt(0);
    // Removing a moved the selected b from 1 to 0, so this selects what is already selected and
    // the count stays at 1. The next Select(1) then moves from b to c, not from b to itself.
    list->Select(0);
    EXPECT_EQ(recorder.count, 1);
    list->Select(1);
    EXPECT_EQ(recorder.lastArgs->RemovedItems(), std::vector{Item(0)});
    EXPECT_EQ(list->SelectedItem(), Item(1));
}

}  // namespace
