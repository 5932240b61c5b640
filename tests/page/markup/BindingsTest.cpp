// The compiled bindings: the list's items source is the page's device list, and each row's
// binding object, reached through its row root's registrations, shows its device's name as
// the row-template processing and the data context give it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "page/MainPage.h"
#include "page/PageFixture.h"
#include "platform/devices/DeviceInformation.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/ObservableVector.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/controls/ContainerContentChangingEventArgs.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/markup/IComponentConnector.h"
#include "platform/ui/xaml/markup/XamlBindingHelper.h"
#include "support/ErrorRaisedBy.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using Windows::Devices::Enumeration::DeviceInformation;
using Windows::Foundation::make;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using Windows::UI::Xaml::Markup::IComponentConnector;
using Windows::UI::Xaml::Markup::IComponentConnector2;
using Windows::UI::Xaml::Markup::IDataTemplateComponent;
using Windows::UI::Xaml::Markup::XamlBindingHelper;

using DeviceList = Windows::Foundation::Collections::IObservableVector<DeviceInformation>;

class ThePageBinding : public APage {};

// The source is fetched before a device is reported, so the later checks tell a list that grew in
// place (size 1, same reference) from one that was replaced.
TEST_F(ThePageBinding, MakesThePagesDeviceListTheListsItemsSource) {
    const auto list = app.DeviceList();
    const auto source = app.OnUi([&] { return try_as<DeviceList>(list->ItemsSource()); });
    ASSERT_TRUE(source);
    Report(u"a", u"A");
    // The very list the page appends to, not a copy.
    EXPECT_EQ(app.OnUi([&] { return source->Size(); }), 1u);
    EXPECT_EQ(app.OnUi([&] { return try_as<DeviceList>(list->ItemsSource()); }), source);
}

// A page that is not shown yet gets its items source only when it raises Loading.
TEST_F(ThePageBinding, SetsTheItemsSourceWhenThePageLoadsNotBefore) {
    // The page here is built only for this test and never put in the window, so no other step
    // raises Loading. The whole sequence runs in one call on the UI thread.
    app.OnUi([] {
        const auto page = make<MainPage>();
        // A depth-first walk with its own stack finds the list, since this page is not the one the
        // fixture's accessors read. It stops at the first ListView. If there is none, the stack
        // runs empty and the assertion after the loop fails.
        std::vector<Ref<UIElement>> stack{page};
        Ref<ListView> list;
        while (!stack.empty() && !list) {
            const auto element = stack.back();
            stack.pop_back();
            list = try_as<ListView>(element);
            for (const auto& child : element->VisualChildren())
                stack.push_back(child);
        }
        ASSERT_TRUE(list);
        // This check has to come before LoadTree. Without it, a page that set the source while
        // being built would pass as well.
        EXPECT_FALSE(list->ItemsSource());
        page->LoadTree();
        EXPECT_TRUE(try_as<DeviceList>(list->ItemsSource()));
    });
}

// A row binding object made for a row root of the test's, with its row text.
struct Row {
    Ref<StackPanel> root;
    Ref<TextBlock> text;
    Ref<IDataTemplateComponent> component;
    Ref<IDataTemplateExtension> extension;
};

// Builds rows by hand and connects them through the running page's own connectors, so that a test
// can decide each data context change and each phase itself instead of leaving them to the list.
class ARowBinding : public APage {
  public:
    // On the UI thread.
    Row MakeRow(const Ref<IComponentConnector2>& page, Ref<Object> dataContext = nullptr) {
        Row row{make<StackPanel>(), make<TextBlock>(), nullptr, nullptr};
        // A context given here is in place before the connector is asked for, so the binding finds
        // it on the root and sees no change to it.
        if (dataContext)
            row.root->DataContext(std::move(dataContext));
        // This call comes first because it registers the binding object on the root; the two
        // lookups below would find nothing without it. Id 7 stands for the row root and id 8 for
        // the text inside it.
        const auto connector = page->GetBindingConnector(7, row.root);
        connector->Connect(7, row.root);
        connector->Connect(8, row.text);
        row.component = XamlBindingHelper::GetDataTemplateComponent(row.root);
        row.extension = DataTemplate::GetExtensionInstance(row.root);
        return row;
    }
    Ref<IComponentConnector2> page() { return try_as<IComponentConnector2>(app.Page()); }

    const Ref<DeviceInformation> alpha = make<DeviceInformation>(u"alpha", u"Alpha");
    const Ref<DeviceInformation> beta = make<DeviceInformation>(u"beta", u"Beta");
    const Ref<DeviceInformation> gamma = make<DeviceInformation>(u"gamma", u"Gamma");
    // An empty name lets a test tell a text that was set to nothing from a text that was left as
    // it was.
    const Ref<DeviceInformation> unnamed = make<DeviceInformation>(u"unnamed", u"");
};

// Two sources can feed the row text. Until the first phase 0 the text follows the root's data
// context; that phase removes the handler, and from then on only processed items reach the text.
TEST_F(ARowBinding, FollowsTheDataContextUntilTheFirstPhaseZero) {
    const auto connectors = page();
    app.OnUi([&] {
        Row row = MakeRow(connectors);
        row.text->Text(u"before");
        row.root->DataContext(alpha);
        EXPECT_EQ(row.text->Text(), u"Alpha");
        // A null context is skipped and the old text stays, while the unnamed device below does
        // write its empty name. The two cases must not be merged.
        row.root->DataContext(nullptr);
        EXPECT_EQ(row.text->Text(), u"Alpha");
        row.root->DataContext(unnamed);
        EXPECT_EQ(row.text->Text(), u"");

        // Starts at a value other than -1, so the check below proves that the call wrote its
        // answer.
        std::int32_t next = 7;
        row.component->ProcessBindings(beta, 0, 0, next);
        EXPECT_EQ(next, -1);
        EXPECT_EQ(row.text->Text(), u"Beta");
        EXPECT_EQ(row.root->DataContextChangedHandlerCount(), 0u);
        // With the handler gone, a new context must not overwrite the item that the list has
        // handed in. The text therefore stays "Beta" although the context is now Gamma.
        row.root->DataContext(gamma);
        EXPECT_EQ(row.text->Text(), u"Beta");

        // Reused for another entry: the text follows the next phase 0.
        row.component->ProcessBindings(gamma, 1, 0, next);
        EXPECT_EQ(row.text->Text(), u"Gamma");
    });
}

// One call of ProcessBindings on a row that already shows "Alpha", with what it does to the text
// and to the data context handler. The two effects are separate columns because they do not go
// together in every phase.
struct PhaseCase {
    std::int32_t phase;
    bool withItem;
    const char16_t* text;     // the row text afterwards; it showed "Alpha" before
    bool followsDataContext;  // whether a data context change still reaches the row
};

class ARowBindingPhase : public PageFixture<::testing::TestWithParam<PhaseCase>> {};

// Each case starts from a fresh row brought to "Alpha" through its data context, hands in Beta or
// null, and then changes the context to Gamma to see whether the handler is still there.
TEST_P(ARowBindingPhase, SetsTheTextOnlyInThePhasesThatPassAndRemovesTheHandlerInPhaseZero) {
    const auto connectors = try_as<IComponentConnector2>(app.Page());
    const PhaseCase c = GetParam();
    app.OnUi([&] {
        const auto alpha = make<DeviceInformation>(u"alpha", u"Alpha");
        const auto beta = make<DeviceInformation>(u"beta", u"Beta");
        const auto root = make<StackPanel>();
        const auto text = make<TextBlock>();
        const auto connector = connectors->GetBindingConnector(7, root);
        connector->Connect(7, root);
        connector->Connect(8, text);
        root->DataContext(alpha);
        // Needed as a starting point: the cases that expect "Alpha" afterwards mean "unchanged"
        // only if the text was "Alpha" before.
        ASSERT_EQ(text->Text(), u"Alpha");

        std::int32_t next = 7;
        XamlBindingHelper::GetDataTemplateComponent(root)->ProcessBindings(
            c.withItem ? Ref<Object>(beta) : nullptr, 3, c.phase, next);
        EXPECT_EQ(next, -1);
        EXPECT_EQ(text->Text(), c.text);

        root->DataContext(make<DeviceInformation>(u"gamma", u"Gamma"));
        // Both sides are booleans, so one line covers both outcomes. Where the handler is gone,
        // the text must be something other than "Gamma".
        EXPECT_EQ(text->Text() == u"Gamma", c.followsDataContext);
    });
}

// Phase 0 without an item leaves the text but still removes the handler. Phases 31 and 32 write
// the text as phase 0 does yet keep the handler, and phases 1 and 33 do neither. So the handler's
// removal is tied to phase 0 itself, not to writing the text.
INSTANTIATE_TEST_SUITE_P(
    Phases, ARowBindingPhase,
    ::testing::Values(PhaseCase{0, true, u"Beta", false}, PhaseCase{0, false, u"Alpha", false},
                      PhaseCase{1, true, u"Alpha", true}, PhaseCase{31, true, u"Beta", true},
                      PhaseCase{32, true, u"Beta", true}, PhaseCase{33, true, u"Alpha", true}),
    [](const auto& test) {
        // Phase 0 occurs twice and test names must be unique, hence the suffix: "Phase0WithItem"
        // and "Phase0WithoutItem".
        return "Phase" + std::to_string(test.param.phase) +
               (test.param.withItem ? "WithItem" : "WithoutItem");
    });

TEST_F(ARowBinding, AnswersTheContainerContentArgumentsWithNoFurtherPhase) {
    const auto connectors = page();
    app.OnUi([&] {
        Row row = MakeRow(connectors);
        // The phases run one after another on the same row. Phase 0 writes "Beta" and removes the
        // handler, and the later ones must neither undo that nor ask for another phase.
        for (const std::uint32_t phase : {0u, 1u, 5u}) {
            EXPECT_EQ(row.extension->ProcessBindings(
                          make<ContainerContentChangingEventArgs>(beta, 2, phase)),
                      -1);
        }
        EXPECT_EQ(row.text->Text(), u"Beta");
        EXPECT_EQ(row.root->DataContextChangedHandlerCount(), 0u);
    });
}

TEST_F(ARowBinding, RefusesTheSinglePhaseProcessing) {
    const auto connectors = page();
    app.OnUi([&] {
        Row row = MakeRow(connectors);
        // Only this one-phase entry point is refused; the other tests use ProcessBindings, which
        // does the work.
        EXPECT_EQ(CodeRaisedBy([&] { row.extension->ProcessBinding(0); }),
                  Windows::Foundation::HResults::E_NOTIMPL);
        // Recycling and resetting change nothing.
        row.root->DataContext(alpha);
        row.component->Recycle();
        row.extension->ResetTemplate();
        EXPECT_EQ(row.text->Text(), u"Alpha");
    });
}

TEST_F(ARowBinding, RefusesATargetOrItemOfTheWrongType) {
    const auto connectors = page();
    app.OnUi([&] {
        Row row = MakeRow(connectors);
        // A second binding object takes the wrong targets, so the row used below keeps its proper
        // root and text, and its error can come only from the item.
        const auto connector = connectors->GetBindingConnector(7, make<StackPanel>());
        EXPECT_THROW(connector->Connect(8, make<StackPanel>()), Windows::Foundation::Error);
        EXPECT_THROW(connector->Connect(7, make<TextBlock>()), Windows::Foundation::Error);
        std::int32_t next = 0;
        // A TextBlock is a valid object but not a device entry, so the item's type is checked when
        // it is processed.
        EXPECT_THROW(row.component->ProcessBindings(make<TextBlock>(), 0, 0, next),
                     Windows::Foundation::Error);
    });
}

// The list's own rows: each row root carries its binding object, which the list drives.
TEST_F(ARowBinding, ShowsEachListedDevicesNameInItsRow) {
    Report(u"a", u"Alpha");
    // A device without a name must still get a row, with an empty text in its place between the
    // other two.
    Report(u"n", u"");
    Report(u"b", u"Beta");
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"Alpha", u"", u"Beta"));
    const auto list = app.DeviceList();
    app.OnUi([&] {
        for (const auto& row : list->Rows()) {
            const auto component = XamlBindingHelper::GetDataTemplateComponent(row);
            ASSERT_TRUE(component);
            // The two lookups return different interfaces, so both are cast to Object to compare
            // the identity of the object behind them.
            EXPECT_EQ(try_as<Object>(component),
                      try_as<Object>(DataTemplate::GetExtensionInstance(row)));
            // No handler left means that the list has already taken the row through phase 0.
            EXPECT_EQ(row->DataContextChangedHandlerCount(), 0u);
        }
    });
}

TEST_F(ARowBinding, OfARemovedDeviceIsReusedForTheNextOne) {
    Report(u"a", u"Alpha");
    Report(u"b", u"Beta");
    devices().RemoveDevice(u"a");
    app.Drain();
    Report(u"c", u"Gamma");
    // A row that kept its former text would show "Alpha" here. The new device comes last, whatever
    // row it is shown in.
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"Beta", u"Gamma"));
}

}  // namespace
}  // namespace Vantorel::Testing
