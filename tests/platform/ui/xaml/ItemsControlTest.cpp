/*
 * Drives a ListView through its item source and checks the rows it builds from a template. Edits
 * go to the observable vector, the control hears of them and updates Rows, and the tests read the
 * result back through Rows, VisualChildren and the binding object that RowTemplate attaches to a
 * row. Besides order, they pin down what a row is told when it is bound, how removed rows are
 * pooled and reused, and what happens when the source or template is missing, replaced or
 * unusable.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Cast.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/RowTemplateFixture.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using namespace Vantorel::Testing;

namespace {

struct Edit {
    enum Kind { Insert, Remove, Clear };
    // The defaults let a case name just what its kind uses: a removal needs no value, and clearing
    // needs neither index nor value.
    Edit(Kind k, std::uint32_t i = 0, std::u16string v = {})
        : kind(k), index(i), value(std::move(v)) {}
    Kind kind;
    std::uint32_t index;
    std::u16string value;
};

// The expected texts are written out by hand instead of being read from the edited vector, so a
// fault in either the vector or the control shows up.
struct RowsCase {
    const char* name;
    std::vector<std::u16string> initial;
    std::vector<Edit> edits;
    std::vector<std::u16string> expected;
};

// Touches the vector alone and never the control, so the rows can follow only through the vector's
// change notifications. An insertion index equal to the current size appends.
void Apply(Items& items, const Edit& edit) {
    switch (edit.kind) {
        case Edit::Insert:
            items.InsertAt(edit.index, make<IStringValue>(edit.value));
            break;
        case Edit::Remove:
            items.RemoveAt(edit.index);
            break;
        case Edit::Clear:
            items.Clear();
            break;
    }
}

class AnItemsControlsRows : public testing::TestWithParam<RowsCase> {};

TEST_P(AnItemsControlsRows, FollowTheItemsInOrder) {
    const auto& c = GetParam();
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems(c.initial);
    list->ItemsSource(items);

    for (const auto& edit : c.edits)
        Apply(*items, edit);

    // Rows is indexed below up to the expected size, so a mismatch has to stop the test here.
    ASSERT_EQ(list->Rows().size(), c.expected.size());
    ASSERT_EQ(list->ItemCount(), c.expected.size());
    const auto children = list->VisualChildren();
    for (std::uint32_t i = 0; i < c.expected.size(); ++i) {
        const auto& row = list->Rows()[i];
        EXPECT_EQ(RowTemplate::TextOf(row), c.expected[i]) << "row " << i;
        // The context must be the item in the vector at the same position, which catches a row
        // that shows the right text but is bound to another item.
        EXPECT_EQ(row->DataContext(), Ref<Object>(items->GetAt(i))) << "row " << i;
        EXPECT_EQ(row->Parent().get(), static_cast<UIElement*>(list.get())) << "row " << i;
        EXPECT_EQ(children[i].get(), static_cast<UIElement*>(row.get())) << "row " << i;
    }
}

// Each index refers to the list as the earlier edits left it, so removing all of two items is
// index 0 twice. The mixed case runs a b c, then a x b c, x b c, x b c y, and last x c y.
INSTANTIATE_TEST_SUITE_P(
    Edits, AnItemsControlsRows,
    testing::Values(
        RowsCase{"AppendsAtTheEnd",
                 {},
                 {{Edit::Insert, 0, u"a"}, {Edit::Insert, 1, u"b"}, {Edit::Insert, 2, u"c"}},
                 {u"a", u"b", u"c"}},
        RowsCase{"InsertsAtTheFront", {u"a", u"b"}, {{Edit::Insert, 0, u"x"}}, {u"x", u"a", u"b"}},
        RowsCase{"InsertsInTheMiddle", {u"a", u"b"}, {{Edit::Insert, 1, u"x"}}, {u"a", u"x", u"b"}},
        RowsCase{"RemovesTheFirst", {u"a", u"b", u"c"}, {{Edit::Remove, 0}}, {u"b", u"c"}},
        RowsCase{"RemovesTheMiddle", {u"a", u"b", u"c"}, {{Edit::Remove, 1}}, {u"a", u"c"}},
        RowsCase{"RemovesTheLast", {u"a", u"b", u"c"}, {{Edit::Remove, 2}}, {u"a", u"b"}},
        RowsCase{"RemovesAllThenAddsAgain",
                 {u"a", u"b"},
                 {{Edit::Remove, 0}, {Edit::Remove, 0}, {Edit::Insert, 0, u"c"}},
                 {u"c"}},
        RowsCase{
            "ClearsThenAddsAgain", {u"a", u"b"}, {{Edit::Clear}, {Edit::Insert, 0, u"c"}}, {u"c"}},
        RowsCase{"MixesInsertionsAndRemovals",
                 {u"a", u"b", u"c"},
                 {{Edit::Insert, 1, u"x"},
                  {Edit::Remove, 0},
                  {Edit::Insert, 3, u"y"},
                  {Edit::Remove, 1}},
                 {u"x", u"c", u"y"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AnItemsControl, GivesARowItsItemThroughTheDataContextAndThenPhaseZeroOnly) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a"});
    items->Append(make<IStringValue>(u"b"));
    list->ItemsSource(items);

    // The second row is used because its index, 1, differs from the 0 that RowCall fills in by
    // default; a forgotten index would go unnoticed on the first row.
    const auto binding = RowTemplate::BindingOf(list->Rows()[1]);
    // The order matters as well as the count: the data context is set first, then one
    // ProcessBindings call for phase 0. The binding answers -1 and no further phase follows.
    ASSERT_EQ(binding->calls.size(), 2u);
    EXPECT_EQ(binding->calls[0].what, "DataContextChanged");
    EXPECT_EQ(binding->calls[0].item, Ref<Object>(items->GetAt(1)));
    EXPECT_EQ(binding->calls[1].what, "ProcessBindings");
    EXPECT_EQ(binding->calls[1].item, Ref<Object>(items->GetAt(1)));
    EXPECT_EQ(binding->calls[1].index, 1);
    EXPECT_EQ(binding->calls[1].phase, 0u);
}

TEST(AnItemsControl, RecyclesARemovedRowAndRebindsItForALaterItem) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a", u"b"});
    list->ItemsSource(items);
    // Holding the row here keeps it reachable after it leaves Rows, so its identity can be
    // compared once it comes back.
    const auto removed = list->Rows()[0];
    const auto binding = RowTemplate::BindingOf(removed);

    items->RemoveAt(0);
    EXPECT_EQ(binding->Count("Recycle"), 1u);
    EXPECT_EQ(removed->Parent(), nullptr);

    // Drops the calls from the first binding and from the recycling, so the counts below cover the
    // rebinding alone.
    binding->calls.clear();
    items->Append(make<IStringValue>(u"c"));
    // Two rows were made for a and b; c must take the freed one, so the count stays at 2. The row
    // returns at index 1, behind the row of b, and not at its old index 0.
    EXPECT_EQ(rows.InstancesMade(), 2);
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(list->Rows()[1], removed);
    EXPECT_EQ(RowTemplate::TextOf(removed), u"c");
    ASSERT_EQ(binding->Count("ProcessBindings"), 1u);
    EXPECT_EQ(binding->calls.back().what, "ProcessBindings");
    EXPECT_EQ(binding->calls.back().item, Ref<Object>(items->GetAt(1)));
    EXPECT_EQ(binding->calls.back().index, 1);
    EXPECT_EQ(binding->calls.back().phase, 0u);
    EXPECT_EQ(binding->Count("DataContextChanged"), 1u);
    // Neither of the other binding entry points may be used; the fixture's ProcessBinding would
    // even raise.
    EXPECT_EQ(binding->Count("ProcessBinding"), 0u);
    EXPECT_EQ(binding->Count("ComponentProcessBindings"), 0u);
}

TEST(AnItemsControl, LetsARecycledRowGoOfItsItem) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a", u"b"});
    list->ItemsSource(items);
    const auto row = list->Rows()[0];
    // Weak, so that the test itself does not keep the item alive. The strong reference from GetAt
    // is gone at the end of this statement.
    const WeakRef<IStringValue> item(items->GetAt(0).get());
    RowTemplate::BindingOf(row)->calls.clear();  // the record holds what it was given

    items->RemoveAt(0);

    EXPECT_FALSE(item.get()) << "nothing of the list keeps the removed item";
    // Recycling has to reset the context to null, since a pooled row would otherwise hold on to
    // its last item for as long as it waits.
    EXPECT_EQ(row->DataContext(), nullptr);
    EXPECT_EQ(RowTemplate::BindingOf(row)->Count("Recycle"), 1u);
}

TEST(AnItemsControl, KeepsOnlyABoundedPoolOfRecycledRows) {
    constexpr std::size_t kBound = ItemsControl::kRecycledRowsKept;
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({});
    list->ItemsSource(items);
    // Weak references show which rows the control still owns; strong ones would keep them all
    // alive and make the count below meaningless.
    std::vector<WeakRef<FrameworkElement>> made;
    for (std::size_t i = 0; i < 3 * kBound; ++i) {
        items->Append(make<IStringValue>(u"x"));
        made.emplace_back(list->Rows().back().get());
    }

    while (items->Size() > 0)
        items->RemoveAt(0);

    std::size_t alive = 0;
    for (const auto& row : made)
        alive += row.get() != nullptr;
    // No item is left, so the rows still alive are those in the pool. With a bound of 4, twelve
    // rows would be made and four kept.
    EXPECT_EQ(alive, kBound);
    // The kept rows serve the next items before new ones are made.
    for (std::size_t i = 0; i < kBound + 1; ++i)
        items->Append(make<IStringValue>(u"y"));
    // The first kBound of these items use up the pool and the last one needs a new row. With a
    // bound of 4, five items take four kept rows and make the thirteenth.
    EXPECT_EQ(rows.InstancesMade(), static_cast<int>(3 * kBound + 1));
    EXPECT_EQ(RowTemplate::TextOf(list->Rows()[kBound]), u"y");
}

TEST(AnItemsControl, ReusesItsRowsWhenTheListIsReset) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto items = MakeItems({u"a", u"b"});
    list->ItemsSource(items);
    // A copy of the row list, not a view of it, so it still holds both rows after the clear.
    const auto before = list->Rows();

    items->Clear();
    EXPECT_TRUE(list->Rows().empty());
    items->Append(make<IStringValue>(u"c"));
    items->Append(make<IStringValue>(u"d"));

    EXPECT_EQ(rows.InstancesMade(), 2);
    // Compares order too: the row that was first before the reset must be first again.
    EXPECT_EQ(list->Rows(), before);
    EXPECT_EQ(RowTemplate::TextOf(list->Rows()[0]), u"c");
    EXPECT_EQ(RowTemplate::TextOf(list->Rows()[1]), u"d");
}

TEST(AnItemsControl, FollowsOnlyItsCurrentItemsSource) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    auto first = MakeItems({u"a", u"b"});
    auto second = MakeItems({u"x"});
    list->ItemsSource(first);
    const auto firstRows = list->Rows();

    list->ItemsSource(second);
    // Both edits go to the list that was replaced. Had the control stayed subscribed, they would
    // change its rows or recycle the old ones again, which the exact count of one per row below
    // would reveal.
    first->Append(make<IStringValue>(u"c"));
    first->RemoveAt(0);

    for (const auto& row : firstRows)
        EXPECT_EQ(RowTemplate::BindingOf(row)->Count("Recycle"), 1u);
    ASSERT_EQ(list->Rows().size(), 1u);
    EXPECT_EQ(RowTemplate::TextOf(list->Rows()[0]), u"x");
    EXPECT_EQ(list->ItemCount(), 1u);
}

TEST(AnItemsControl, BuildsItsRowsWhenTheTemplateArrivesAfterTheItems) {
    RowTemplate rows;
    auto list = make<ListView>();
    list->ItemsSource(MakeItems({u"a", u"b"}));
    // Without a template there is nothing to build rows from, yet ItemCount and ItemAt already
    // answer, as they depend on the items and not on the rows.
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_EQ(list->ItemCount(), 2u);
    EXPECT_EQ(unbox_string(list->ItemAt(1)), u"b");

    list->ItemTemplate(rows.Template());
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(RowTemplate::TextOf(list->Rows()[1]), u"b");
}

TEST(AnItemsControl, ShowsNoRowsForASourceThatIsNoList) {
    for (const auto& source : {Ref<Object>(), box_value(u"not a list")}) {
        RowTemplate rows;
        auto list = make<ListView>();
        list->ItemTemplate(rows.Template());
        // A proper list comes first, so that the following assignment has a row to take away and
        // the test does not pass merely because nothing was ever shown.
        list->ItemsSource(MakeItems({u"a"}));
        list->ItemsSource(source);
        EXPECT_EQ(list->ItemCount(), 0u);
        EXPECT_TRUE(list->Rows().empty());
        EXPECT_EQ(CodeRaisedBy([&] { list->ItemAt(0); }), HResults::E_BOUNDS);
    }
}

TEST(AnItemsControl, ThatIsGoneIsNoLongerToldOfChanges) {
    RowTemplate rows;
    auto items = MakeItems({u"a"});
    {
        auto list = make<ListView>();
        list->ItemTemplate(rows.Template());
        list->ItemsSource(items);
    }
    // The vector outlives the list here. The append would make a second row if a handler of the
    // destroyed list still ran, so the count has to stay at 1.
    items->Append(make<IStringValue>(u"b"));
    items->RemoveAt(0);
    EXPECT_EQ(rows.InstancesMade(), 1);
}

TEST(AnItemsControl, ReportsAFactoryThatGivesNoRow) {
    auto empty = make<DataTemplate>();
    empty->SetFactory([] { return Ref<FrameworkElement>(); });
    auto list = make<ListView>();
    list->ItemTemplate(empty);
    // The template is already set, so the row is built inside the ItemsSource call and the error
    // reaches that caller.
    EXPECT_EQ(CodeRaisedBy([&] { list->ItemsSource(MakeItems({u"a"})); }), HResults::E_UNEXPECTED);
}

}  // namespace
