/*
 * Builds small element trees by hand and checks how they load, how parents and children are
 * linked, and how single properties behave. The loading tests hang handlers on elements through a
 * shared log, trigger a load with LoadTree or by adding to a loaded container, then compare the
 * whole log with a literal list, so order and repeats count as much as presence. The other tests
 * need no load: they read Parent, VisualChildren, Width or DataContext straight after setting
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/String.h"
#include "platform/ui/xaml/RowTemplateFixture.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Page.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "support/ErrorRaisedBy.h"

using namespace Windows::Foundation;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using namespace Vantorel::Testing;

namespace {

class TestPage final : public Page {};

// Records "Loading:name" and "Loaded:name" in the order the elements raise them.
class LoadLog {
  public:
    // Hands back the element it was given, so a call can wrap make or sit inside AppendChild. The
    // handlers keep this and the bare name pointer: the log must outlive any raising of the
    // events, and the name must be a literal or live as long.
    template <class T>
    Ref<T> Watch(Ref<T> element, const char* name) {
        element->Name(FromUtf8(name));
        element->Loading([this, name](const auto&, const auto&) {
            entries.push_back(std::string("Loading:") + name);
        });
        element->Loaded([this, name](const auto&, const auto&) {
            entries.push_back(std::string("Loaded:") + name);
        });
        return element;
    }
    std::vector<std::string> entries;
};

TEST(LoadingATree, RaisesLoadingThroughoutTheTreeThenLoadedThroughoutItParentsFirst) {
    LoadLog log;
    auto page = log.Watch(make<TestPage>(), "page");
    auto grid = log.Watch(make<Grid>(), "grid");
    auto stack = log.Watch(make<StackPanel>(), "stack");
    auto text = log.Watch(make<TextBlock>(), "text");
    auto button = log.Watch(make<Button>(), "button");
    auto caption = log.Watch(make<TextBlock>(), "caption");
    page->Content(grid);
    grid->AppendChild(stack);
    stack->AppendChild(text);
    grid->AppendChild(button);
    button->Content(caption);

    // The second call and the one on grid, a subtree already loaded, must add nothing: six
    // elements with two events each leave exactly twelve entries.
    page->LoadTree();
    page->LoadTree();
    grid->LoadTree();

    // Within each pass the walk is depth first, in the order children were appended: stack and its
    // text come before button, though stack and button are siblings.
    EXPECT_EQ(log.entries, (std::vector<std::string>{
                               "Loading:page", "Loading:grid", "Loading:stack", "Loading:text",
                               "Loading:button", "Loading:caption", "Loaded:page", "Loaded:grid",
                               "Loaded:stack", "Loaded:text", "Loaded:button", "Loaded:caption"}));
    EXPECT_TRUE(caption->IsLoaded());
}

TEST(LoadingATree, LoadsElementsThatJoinALoadedContainer) {
    LoadLog log;
    auto page = make<TestPage>();
    auto stack = make<StackPanel>();
    auto button = make<Button>();
    page->Content(stack);
    stack->AppendChild(button);
    page->LoadTree();

    // Watch runs before the element is handed over, so its handlers are in place when joining the
    // loaded tree raises the events. The containers themselves are not watched, hence they add
    // nothing to the log.
    stack->AppendChild(log.Watch(make<TextBlock>(), "appended"));
    button->Content(log.Watch(make<TextBlock>(), "content"));
    page->Content(log.Watch(make<Grid>(), "new page content"));

    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"Loading:appended", "Loaded:appended", "Loading:content",
                                        "Loaded:content", "Loading:new page content",
                                        "Loaded:new page content"}));
}

TEST(LoadingATree, LoadsTheRowsThatAPageLoadingHandlerCausesOnceEach) {
    LoadLog log;
    RowTemplate rows;
    auto page = make<TestPage>();
    auto list = make<ListView>();
    list->ItemTemplate(rows.Template());
    page->Content(list);
    auto items = MakeItems({u"a", u"b"});
    page->Loading([&](const auto&, const auto&) { list->ItemsSource(items); });
    // Replaces the factory that RowTemplate installed, so these rows carry no binding object and
    // InstancesMade does not count them. It must be set before LoadTree, because the page's
    // Loading handler assigns the items and rows are made from then on.
    rows.Template()->SetFactory([&] {
        auto row = make<StackPanel>();
        row->AppendChild(make<TextBlock>());
        return Ref<FrameworkElement>(log.Watch(row, "row"));
    });

    page->LoadTree();
    // Rows that appear in the middle of the Loading pass still join the two passes: both rows
    // raise Loading before either raises Loaded, and neither is loaded a second time for having
    // been added during the walk.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"Loading:row", "Loading:row", "Loaded:row", "Loaded:row"}));

    log.entries.clear();
    items->Append(make<IStringValue>(u"c"));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Loading:row", "Loaded:row"}));
    EXPECT_TRUE(list->Rows()[2]->IsLoaded());
}

TEST(AContainer, MakesAnElementItsChildAndACaptionNone) {
    auto button = make<Button>();
    auto first = make<TextBlock>();
    auto second = make<TextBlock>();

    button->Content(first);
    EXPECT_EQ(first->Parent().get(), static_cast<UIElement*>(button.get()));
    ASSERT_EQ(button->VisualChildren().size(), 1u);

    button->Content(second);
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(second->Parent().get(), static_cast<UIElement*>(button.get()));

    // A boxed string is content but no element, so the old child is released and no visual child
    // takes its place.
    button->Content(box_value(u"Connect"));
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_TRUE(button->VisualChildren().empty());
    EXPECT_EQ(unbox_string(button->Content()), u"Connect");

    auto page = make<TestPage>();
    auto grid = make<Grid>();
    page->Content(grid);
    grid->AppendChild(first);
    EXPECT_EQ(grid->Parent().get(), static_cast<UIElement*>(page.get()));
    EXPECT_EQ(first->Parent().get(), static_cast<UIElement*>(grid.get()));
    EXPECT_EQ(CodeRaisedBy([&] { grid->AppendChild(nullptr); }), HResults::E_INVALIDARG);
}

TEST(AnElement, HoldsItsParentWeakly) {
    auto child = make<TextBlock>();
    {
        // The panel's one strong reference ends with this block while child lives on; Parent must
        // then give null, not a pointer to a destroyed panel.
        auto panel = make<StackPanel>();
        panel->AppendChild(child);
    }
    EXPECT_EQ(child->Parent(), nullptr);
}

TEST(AnElement, SizesItselfAutomaticallyUntilGivenASize) {
    auto text = make<TextBlock>();
    // NaN stands for an automatic size. It compares unequal even to itself, so EXPECT_EQ could not
    // test for it.
    EXPECT_TRUE(std::isnan(text->Width()));
    EXPECT_TRUE(std::isnan(text->Height()));
    text->Width(320);
    EXPECT_EQ(text->Width(), 320);
}

TEST(AnElement, RaisesDataContextChangedOnlyForADifferentValue) {
    auto element = make<StackPanel>();
    const auto a = box_value(u"a");
    const auto sameText = box_value(u"a");
    struct Step {
        Ref<Object> value;
        bool raises;
    };
    // The steps build on each other, starting from the initial null context. Identity decides, not
    // content: sameText holds the same text as a but is another object, so it raises. Three of the
    // six steps raise: a, sameText and the return to null.
    const Step steps[] = {{nullptr, false}, {a, true},       {a, false},
                          {sameText, true}, {nullptr, true}, {nullptr, false}};
    std::vector<Ref<Object>> raised;
    Ref<FrameworkElement> sender;
    element->DataContextChanged([&](const auto& s, const auto& args) {
        sender = s;
        raised.push_back(args->NewValue());
    });

    std::size_t expected = 0;
    for (const auto& step : steps) {
        element->DataContext(step.value);
        EXPECT_EQ(element->DataContext(), step.value);
        if (step.raises) {
            ++expected;
            // Must be an ASSERT: back() on an empty vector would be undefined if the event had not
            // come.
            ASSERT_EQ(raised.size(), expected);
            EXPECT_EQ(raised.back(), step.value);
        }
        EXPECT_EQ(raised.size(), expected);
    }
    EXPECT_EQ(sender.get(), static_cast<FrameworkElement*>(element.get()));
}

}  // namespace
