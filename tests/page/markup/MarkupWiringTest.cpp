// The page as its packaged markup builds it, and the connectors through which the loader hands
// it its elements, driven on the running page's UI thread with elements the test makes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "page/MainPage.h"
#include "page/PageFixture.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/markup/IComponentConnector.h"
#include "platform/ui/xaml/markup/XamlBindingHelper.h"
#include "support/ErrorRaisedBy.h"

namespace Vantorel::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Windows::Foundation::make;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::Foundation::try_as;
using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using Windows::UI::Xaml::Markup::IComponentConnector;
using Windows::UI::Xaml::Markup::IComponentConnector2;
using Windows::UI::Xaml::Markup::XamlBindingHelper;

// Walks the visual tree from the top and appends each named element with its runtime class name.
// An element without a name, or one that is no FrameworkElement, is left out, but its children are
// still visited.
void CollectNamed(const Ref<UIElement>& element,
                  std::vector<std::pair<std::string, std::string>>& named) {
    if (auto framework = try_as<FrameworkElement>(element); framework && !framework->Name().empty())
        named.emplace_back(Windows::Foundation::ToUtf8(framework->Name()),
                           framework->GetRuntimeClassName());
    for (const auto& child : element->VisualChildren())
        CollectNamed(child, named);
}

class ThePageMarkup : public APage {
  public:
    Ref<MainPage> page() { return try_as<MainPage>(app.Page()); }

    // Whether the shown elements still carry the display: a selection writes the status line.
    bool DisplayReachesTheShownElements() {
        // Reports a device and selects its row, which comes last: with one row the index is 0,
        // with three it is 2. The call therefore changes the page, and what a test wants to see
        // untouched has to be read before it.
        Report(u"probe", u"Probe");
        app.Select(static_cast<std::int32_t>(app.RowTexts().size()) - 1);
        return app.ReadDisplay() == DisconnectedState(u"Probe");
    }
};

TEST_F(ThePageMarkup, BuildsThePageWithExactlyTheNamedElementsOfItsConnections) {
    ASSERT_TRUE(page());
    const auto named = app.OnUi([&] {
        std::vector<std::pair<std::string, std::string>> found;
        // The walk begins at the window's content rather than at the page, so a named element
        // outside the page would be found too.
        CollectNamed(Window::Current()->Content(), found);
        return found;
    });
    // The match ignores order but is exact, so a further named element in the markup fails the
    // test just as a missing one does.
    EXPECT_THAT(
        named, UnorderedElementsAre(
                   std::pair<std::string, std::string>{"MainGrid", "Windows.UI.Xaml.Controls.Grid"},
                   std::pair<std::string, std::string>{"DeviceListView",
                                                       "Windows.UI.Xaml.Controls.ListView"},
                   std::pair<std::string, std::string>{"OpenAudioPlaybackConnectionButtonButton",
                                                       "Windows.UI.Xaml.Controls.Button"},
                   std::pair<std::string, std::string>{"CloseAudioPlaybackConnectionButtonButton",
                                                       "Windows.UI.Xaml.Controls.Button"},
                   std::pair<std::string, std::string>{"ConnectionState",
                                                       "Windows.UI.Xaml.Controls.TextBlock"}));
}

TEST_F(ThePageMarkup, IsLoadedOnceAlthoughInitializeComponentIsCalledAgain) {
    // These references are taken before the second call. If the markup were loaded again, new
    // elements would take their places and the comparisons below would fail.
    const auto list = app.DeviceList();
    const auto status = app.StatusText();
    const auto shown = page();
    app.OnUi([&] { shown->InitializeComponent(); });
    EXPECT_EQ(app.DeviceList(), list);
    EXPECT_EQ(app.StatusText(), status);
    EXPECT_TRUE(DisplayReachesTheShownElements());
    // A second watcher would mean that the page's set-up had run twice.
    EXPECT_EQ(devices().StartedWatcherSelectors().size(), 1u);
}

// Ids without a case store and subscribe nothing, whatever element they bring.
TEST_F(ThePageMarkup, IgnoresConnectWithAnIdItDoesNotTake) {
    const auto stray = app.OnUi([] { return make<Button>(); });
    const auto shown = page();
    app.OnUi([&] {
        // Every id is tried with four element types, so that a case which accepts only one of them
        // would be noticed too.
        for (const std::int32_t id : {1, 6, 7, 8, 0, -1, 10, 11}) {
            shown->Connect(id, stray);
            shown->Connect(id, make<TextBlock>());
            shown->Connect(id, make<ListView>());
            shown->Connect(id, make<Grid>());
        }
    });
    EXPECT_TRUE(DisplayReachesTheShownElements());
    // The probe above has selected a device, so the log is emptied first; what is left afterwards
    // can come only from the press.
    devices().ClearCalls();
    // The stray button was handed over under each of these ids. Had one of them subscribed a click
    // handler, this press would show up as a backend call or as an unhandled error.
    EXPECT_TRUE(app.Ui().PressButton(stray));
    app.Drain();
    EXPECT_THAT(devices().Calls(), IsEmpty());
    EXPECT_THAT(app.UnhandledErrors(), IsEmpty());
}

// The same observation sees a Connect that does store: the page then writes elsewhere.
TEST_F(ThePageMarkup, TakesTheStatusTextFromConnectWithItsId) {
    const auto other = app.OnUi([] { return make<TextBlock>(); });
    const auto shown = page();
    // Id 9 replaces the stored status text. The element on screen is no longer written, so the
    // probe fails while the new element receives "[Probe] Disconnected".
    app.OnUi([&] { shown->Connect(9, other); });
    // This line also does the selection that makes the page write, so it must run before the text
    // of the other element is read.
    EXPECT_FALSE(DisplayReachesTheShownElements());
    EXPECT_EQ(app.OnUi([&] { return other->Text(); }), u"[Probe] Disconnected");
}

// The second field is a kind for MakeElement and also forms part of the test's name, so it may
// hold only letters, digits and underscores.
struct WrongTarget {
    std::int32_t id;
    const char* given;
};

class ThePageMarkupConnect : public PageFixture<::testing::TestWithParam<WrongTarget>> {};

// A kind without a branch gives a boxed string, which is an object but no element. The "String"
// case relies on this, and a misspelt kind would end up there as well.
Ref<Object> MakeElement(const std::string& kind) {
    if (kind == "Grid")
        return make<Grid>();
    if (kind == "ListView")
        return make<ListView>();
    if (kind == "Button")
        return make<Button>();
    if (kind == "TextBlock")
        return make<TextBlock>();
    if (kind == "StackPanel")
        return make<StackPanel>();
    return Windows::Foundation::box_value(u"not an element");
}

TEST_P(ThePageMarkupConnect, RefusesAnElementOfTheWrongTypeAndKeepsItsOwn) {
    const auto page = try_as<MainPage>(app.Page());
    const auto code = app.OnUi([&] {
        const auto target = MakeElement(GetParam().given);
        return CodeRaisedBy([&] { page->Connect(GetParam().id, target); });
    });
    // The refusal must come before anything is stored. The steps below show that the page still
    // uses its own list, status text and open button.
    EXPECT_EQ(code, Windows::Foundation::HResults::E_NOINTERFACE);
    Report(u"probe", u"Probe");
    app.Select(0);
    EXPECT_EQ(app.ReadDisplay(), DisconnectedState(u"Probe"));
    // Getting to the connecting state shows that the page's own button is still subscribed, which
    // the status line alone would not tell.
    EXPECT_TRUE(app.PressOpen());
    EXPECT_EQ(app.ReadDisplay(), ConnectingState(u"Probe"));
}

// Id 2 appears twice, once with an element of another type and once with a value that is not an
// element at all; both must end in the same error code.
INSTANTIATE_TEST_SUITE_P(Ids, ThePageMarkupConnect,
                         ::testing::Values(WrongTarget{2, "ListView"}, WrongTarget{3, "Grid"},
                                           WrongTarget{4, "TextBlock"}, WrongTarget{5, "ListView"},
                                           WrongTarget{9, "Button"}, WrongTarget{2, "String"}),
                         [](const auto& test) {
                             // Gives names such as "Id2GivenListView" and "Id2GivenString", which
                             // keep the two cases of id 2 apart.
                             return "Id" + std::to_string(test.param.id) + "Given" +
                                    test.param.given;
                         });

class ThePageBindingConnectors : public APage {
  public:
    Ref<IComponentConnector2> connectors() { return try_as<IComponentConnector2>(app.Page()); }
};

TEST_F(ThePageBindingConnectors, GiveNothingForIdsWithoutBindings) {
    const auto connector = connectors();
    app.OnUi([&] {
        // Ids 1 and 7 are left out because those two do have bindings, as the tests below show.
        for (const std::int32_t id : {0, 2, 3, 4, 5, 6, 8, 9, 10, -1}) {
            // A new panel for each id keeps a registration made under one id from showing up under
            // the next.
            const auto panel = make<StackPanel>();
            EXPECT_FALSE(connector->GetBindingConnector(id, panel)) << id;
            EXPECT_FALSE(DataTemplate::GetExtensionInstance(panel)) << id;
            EXPECT_EQ(panel->DataContextChangedHandlerCount(), 0u) << id;
        }
    });
}

TEST_F(ThePageBindingConnectors, GiveEachRowRootItsOwnRegisteredBindingObject) {
    const auto connector = connectors();
    app.OnUi([&] {
        const auto first = make<StackPanel>();
        const auto second = make<StackPanel>();
        const auto firstRow = connector->GetBindingConnector(7, first);
        const auto secondRow = connector->GetBindingConnector(7, second);
        ASSERT_TRUE(firstRow);
        ASSERT_TRUE(secondRow);
        EXPECT_NE(firstRow, secondRow);
        // Compared as Object, because the lookup and the connector hand out different interfaces
        // of what must be one and the same object.
        EXPECT_EQ(try_as<Object>(DataTemplate::GetExtensionInstance(first)),
                  try_as<Object>(firstRow));
        EXPECT_EQ(try_as<Object>(XamlBindingHelper::GetDataTemplateComponent(first)),
                  try_as<Object>(firstRow));
        // The one handler is what lets the row follow its data context until its first phase 0.
        EXPECT_EQ(first->DataContextChangedHandlerCount(), 1u);
    });
}

TEST_F(ThePageBindingConnectors, RefuseWrongTargetsBeforeRegisteringAnything) {
    const auto connector = connectors();
    app.OnUi([&] {
        EXPECT_EQ(CodeRaisedBy([&] { connector->GetBindingConnector(1, make<Grid>()); }),
                  Windows::Foundation::HResults::E_NOINTERFACE);
        const auto grid = make<Grid>();
        EXPECT_EQ(CodeRaisedBy([&] { connector->GetBindingConnector(7, grid); }),
                  Windows::Foundation::HResults::E_NOINTERFACE);
        // The failed call must leave the element as it was; a registration made before the type
        // check would still be found here.
        EXPECT_FALSE(DataTemplate::GetExtensionInstance(grid));

        // A row root whose data context is not a device entry.
        const auto panel = make<StackPanel>();
        panel->DataContext(Windows::Foundation::box_value(u"not a device"));
        EXPECT_EQ(CodeRaisedBy([&] { connector->GetBindingConnector(7, panel); }),
                  Windows::Foundation::HResults::E_NOINTERFACE);
        EXPECT_FALSE(DataTemplate::GetExtensionInstance(panel));
        EXPECT_FALSE(XamlBindingHelper::GetDataTemplateComponent(panel));
        // The context is checked before the handler is added too. Otherwise a refused panel would
        // go on calling a binding that its owner never received.
        EXPECT_EQ(panel->DataContextChangedHandlerCount(), 0u);
    });
}

// A repeated Loaded of a grid the page took with id 2 runs the page's set-up again: it must not
// start a second watcher nor drop the connections stored.
TEST_F(ThePageMarkup, StartsNoSecondWatcherWhenItsGridLoadsAgain) {
    Report(u"a", u"A");
    // The connection stored here is what the last checks look for, so it has to exist before the
    // set-up runs again.
    Connect(0, u"a");
    const auto shown = page();
    app.OnUi([&] {
        const auto grid = make<Grid>();
        // Taking a grid with id 2 subscribes to its Loaded, and LoadTree then raises that event a
        // second time for the page.
        shown->Connect(2, grid);
        grid->LoadTree();
    });
    app.Drain();
    EXPECT_EQ(devices().StartedWatcherSelectors().size(), 1u);
    Report(u"b", u"B");
    EXPECT_THAT(app.RowTexts(), ElementsAre(u"A", u"B"));
    // Going to the other row and back makes the page work out the display of "a" anew. The log is
    // emptied in between, so that only the return to row 0 is counted.
    app.Select(1);
    devices().ClearCalls();
    app.Select(0);
    // "Connected" without a single backend call means that the state came from the connection
    // stored earlier, not from a new one.
    EXPECT_EQ(app.ReadDisplay(), ConnectedState(u"A"));
    EXPECT_THAT(devices().Calls(), IsEmpty());
}

}  // namespace
}  // namespace Vantorel::Testing
