/*
 * Tests the markup loader from text to connected elements. Markup comes from a registered package
 * resource or a file on disk, Application::LoadComponent builds it into a FixturePage, and the
 * page's log shows which connector calls followed, in order. The tree is built completely before
 * the first connector call, so refused markup leaves both the log and the page's content empty.
 * Template content is checked during the load, but its elements are made and connected only when a
 * list gets rows. One good document serves the positive tests; tables of locators and faulty
 * documents drive the refusals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConnectorLog.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ObservableVector.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/Application.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"
#include "platform/ui/xaml/markup/PackageResources.h"
#include "support/ErrorRaisedBy.h"

namespace Vantorel::Testing {
namespace {

using namespace Windows::UI::Xaml;
using namespace Windows::UI::Xaml::Controls;
using Windows::Foundation::Error;
using Windows::Foundation::IStringValue;
using Windows::Foundation::make;
using Windows::Foundation::Uri;
namespace HResults = Windows::Foundation::HResults;

constexpr char kHeader[] =
    R"(<Page x:Class="Tests.FixturePage"
      xmlns="urn:vantorel:ui"
      xmlns:x="urn:vantorel:ui:markup"
      xmlns:d="urn:vantorel:tests:design"
      xmlns:mc="urn:vantorel:ui:compatibility"
      xmlns:local="using:Tests"
      mc:Ignorable="d" d:DesignWidth="320" x:ConnectionId="1">
)";

// The shape of the app's page: ids 1 to 5 and 9 in the page, 7 and 8 in the row template.
const std::string kFixtureMarkup = std::string(kHeader) + R"(
  <Grid x:Name="Root" x:ConnectionId="2" Margin="12" Loaded="Root_Loaded">
    <Grid.RowDefinitions>
      <RowDefinition Height="Auto"/>
      <RowDefinition Height="*"/>
      <RowDefinition Height="2*"/>
      <RowDefinition Height="40"/>
    </Grid.RowDefinitions>
    <ListView x:Name="List" x:ConnectionId="3" Grid.Row="1" ItemsSource="{x:Bind items}"
              SelectionChanged="List_SelectionChanged">
      <ListView.ItemTemplate>
        <DataTemplate x:DataType="local:Item">
          <StackPanel x:ConnectionId="7" Orientation="Horizontal">
            <TextBlock x:ConnectionId="8" Text="{x:Bind Name}" d:Text="Sample"/>
          </StackPanel>
        </DataTemplate>
      </ListView.ItemTemplate>
    </ListView>
    <StackPanel Grid.Row="2" Orientation="Horizontal" HorizontalAlignment="Center">
      <d:Note Text="seen in the design tool only"/>
      <Button x:Name="Open" x:ConnectionId="4" Content="Open" Click="Open_Click" Margin="0,8"/>
      <Button x:Name="Close" x:ConnectionId="5" Content="{}{Close}" IsEnabled="False"
              Width="Auto" Height="32"/>
    </StackPanel>
    <TextBlock x:Name="Status" x:ConnectionId="9" Grid.Row="3" Text="Ready &amp; waiting"/>
  </Grid>
</Page>
)";

constexpr char16_t kResource[] = u"Tests/Fixture.xaml";
constexpr char16_t kLocator[] = u"ms-appx:///Tests/Fixture.xaml";

// `element` as a T; a missing or different element fails the test by raising.
template <class T, class U>
Ref<T> Is(const Ref<U>& element) {
    auto typed = Windows::Foundation::try_as<T>(element);
    // Raising instead of using an EXPECT lets Is stand inside a longer expression: the caller
    // never goes on with a null reference.
    if (!typed)
        throw std::logic_error("not the element expected");
    return typed;
}

// Builds a class name as the log writes it: Type("Grid") gives "Windows.UI.Xaml.Controls.Grid".
std::string Type(const char* name) {
    return std::string("Windows.UI.Xaml.Controls.") + name;
}

class AMarkupLoader : public ::testing::Test {
  protected:
    AMarkupLoader() : dispatcher_(Windows::UI::Core::CoreDispatcher::CreateForCurrentThread()) {}
    ~AMarkupLoader() override {
        // A registered resource outlasts the test that set it. Left in place, it would be found by
        // the test that needs the file on disk to be used. The call is also made after tests that
        // registered nothing.
        Markup::UnregisterPackageResource(kResource);
        dispatcher_->Shutdown();
    }

    // Goes through the same public entry as an app does: the markup is put in the package first
    // and then loaded by its locator, into the fixture's one page.
    void Load(const std::string& markup) {
        Markup::RegisterPackageResource(kResource, markup);
        Application::LoadComponent(page, make<Uri>(kLocator),
                                   ComponentResourceLocation::Application);
    }

    // The error LoadComponent raises for `markup`; fails the test when it raises none.
    Error LoadFailure(const std::string& markup) {
        return ErrorRaisedBy([&] { Load(markup); });
    }

    // Reads the page's content at each call, so it can be used from inside a connector callback;
    // it raises if nothing has been loaded yet.
    Ref<Grid> Root() const { return Is<Grid>(page->Content()); }
    // The list is child 0 of the root in kFixtureMarkup, since Grid.RowDefinitions is a property
    // element and not a child.
    Ref<ListView> List() const { return Is<ListView>(Root()->Children()[0]); }

    // Declared before page, so it exists while the page is made and is destroyed after it.
    Ref<Windows::UI::Core::CoreDispatcher> dispatcher_;
    Ref<FixturePage> page = make<FixturePage>();
};

TEST_F(AMarkupLoader, HandsThePageScopeOverInDocumentOrderToEachConnector) {
    Load(kFixtureMarkup);
    // Each id gives three entries: the page is asked for a binding connector, then the page is
    // connected, then the scope's binding connector. The page returns one for id 1 only, and null
    // for 2 to 5 and 9, so the loader goes on using the one it got first. Ids 7 and 8 are absent
    // because the template has no rows yet. That makes 6 ids times 3, or 18 entries.
    const std::vector<std::string> expected = {
        "page.GetBindingConnector 1 Tests.FixturePage",
        "page.Connect 1 Tests.FixturePage",
        "bindings.Connect 1 Tests.FixturePage",
        "page.GetBindingConnector 2 " + Type("Grid"),
        "page.Connect 2 " + Type("Grid"),
        "bindings.Connect 2 " + Type("Grid"),
        "page.GetBindingConnector 3 " + Type("ListView"),
        "page.Connect 3 " + Type("ListView"),
        "bindings.Connect 3 " + Type("ListView"),
        "page.GetBindingConnector 4 " + Type("Button"),
        "page.Connect 4 " + Type("Button"),
        "bindings.Connect 4 " + Type("Button"),
        "page.GetBindingConnector 5 " + Type("Button"),
        "page.Connect 5 " + Type("Button"),
        "bindings.Connect 5 " + Type("Button"),
        "page.GetBindingConnector 9 " + Type("TextBlock"),
        "page.Connect 9 " + Type("TextBlock"),
        "bindings.Connect 9 " + Type("TextBlock"),
    };
    EXPECT_EQ(*page->log, expected);
}

TEST_F(AMarkupLoader, BuildsTheTreeTheMarkupDescribesBeforeHandingAnythingOver) {
    std::vector<std::size_t> childrenSeenAtFirstConnect;
    // Records the child count at the first Connect call only, the one for the page itself with id
    // 1; the vector is no longer empty at the later ones.
    page->onConnect = [&](std::int32_t, const Ref<Object>&) {
        if (childrenSeenAtFirstConnect.empty())
            childrenSeenAtFirstConnect.push_back(Root()->Children().size());
    };
    Load(kFixtureMarkup);
    // The ListView, the StackPanel and the TextBlock are all in place by then, although their own
    // ids come later in the document.
    EXPECT_EQ(childrenSeenAtFirstConnect, std::vector<std::size_t>{3});

    auto root = Root();
    EXPECT_EQ(root->Name(), u"Root");
    EXPECT_EQ(root->Margin(), (Thickness{12, 12, 12, 12}));
    // "*" counts as one star and "2*" as two, a plain number is in pixels, and Auto carries the
    // value 1.
    EXPECT_EQ(root->RowDefinitions(), (std::vector<GridLength>{{1, GridUnitType::Auto},
                                                               {1, GridUnitType::Star},
                                                               {2, GridUnitType::Star},
                                                               {40, GridUnitType::Pixel}}));
    auto list = List();
    EXPECT_EQ(list->Name(), u"List");
    EXPECT_EQ(list->GridRow(), 1);
    EXPECT_NE(list->ItemTemplate(), nullptr);
    EXPECT_EQ(list->ItemsSource(), nullptr);  // a binding sets nothing
    auto buttons = Is<StackPanel>(root->Children()[1]);
    EXPECT_EQ(buttons->Orientation(), Orientation::Horizontal);
    EXPECT_EQ(buttons->HorizontalAlignment(), HorizontalAlignment::Center);
    // The d:Note element stands before this button in the markup but makes no child, since the
    // header lists the prefix d as ignorable.
    auto open = Is<Button>(buttons->Children()[0]);
    auto close = Is<Button>(buttons->Children()[1]);
    EXPECT_EQ(Windows::Foundation::unbox_string(open->Content()), u"Open");
    // Two numbers are read as horizontal, then vertical: "0,8" gives 0 left and right and 8 above
    // and below. A single number, as in the root's "12", goes to all four sides.
    EXPECT_EQ(open->Margin(), (Thickness{0, 8, 0, 8}));
    EXPECT_TRUE(open->IsEnabled());
    // The leading {} marks the rest as plain text, so the braces stay in the content and are not
    // taken for a markup extension.
    EXPECT_EQ(Windows::Foundation::unbox_string(close->Content()), u"{Close}");
    EXPECT_FALSE(close->IsEnabled());
    // Auto is stored as NaN, which is not equal even to itself, hence isnan and not a comparison.
    EXPECT_TRUE(std::isnan(close->Width()));
    EXPECT_EQ(close->Height(), 32);
    auto status = Is<TextBlock>(root->Children()[2]);
    EXPECT_EQ(status->Text(), u"Ready & waiting");
    EXPECT_EQ(status->GridRow(), 3);
}

TEST_F(AMarkupLoader, BuildsOneTemplateInstancePerRowAndHandsItToThatRowsConnector) {
    Load(kFixtureMarkup);
    // Removes the 18 entries made by the load, so what remains below belongs to the rows alone.
    page->log->clear();
    auto items =
        Windows::Foundation::Collections::single_threaded_observable_vector<IStringValue>();
    items->Append(make<IStringValue>(u"a"));
    items->Append(make<IStringValue>(u"b"));
    auto list = List();
    ASSERT_NE(list, nullptr);
    list->ItemsSource(items);
    // Appended after the list has its source: the first two rows come from setting the source, the
    // third from the list following a change in the collection.
    items->Append(make<IStringValue>(u"c"));

    std::vector<std::string> expected;
    // Id 7 is on the template's root. For it the page returns a new connector at each request,
    // numbered by its counter, so the three rows get row1, row2 and row3. For id 8 it returns
    // null, and the connector of that row serves it too. Each row therefore adds six entries, in
    // the order of the items.
    for (const std::string row : {"row1", "row2", "row3"}) {
        const auto panel = Type("StackPanel"), text = Type("TextBlock");
        expected.insert(expected.end(),
                        {"page.GetBindingConnector 7 " + panel, "page.Connect 7 " + panel,
                         row + ".Connect 7 " + panel, "page.GetBindingConnector 8 " + text,
                         "page.Connect 8 " + text, row + ".Connect 8 " + text});
    }
    EXPECT_EQ(*page->log, expected);
    const auto rows = list->Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Each row must have its own elements; sharing one instance between rows would let the last
    // item's connection win.
    EXPECT_NE(rows[0], rows[1]);
    auto firstRow = Is<StackPanel>(rows[0]);
    EXPECT_EQ(firstRow->Orientation(), Orientation::Horizontal);
    EXPECT_NE(Windows::Foundation::try_as<TextBlock>(firstRow->Children().at(0)), nullptr);
}

TEST_F(AMarkupLoader, LetsAConnectorsErrorThroughUnchangedAndHandsNothingMoreOver) {
    page->onConnect = [](std::int32_t id, const Ref<Object>&) {
        // Id 3 is the ListView, so ids 1 and 2 have been connected when the error is raised and 4,
        // 5 and 9 are still to come.
        if (id == 3)
            throw Error(HResults::E_NOINTERFACE, "Invalid cast: the object is a Grid.");
    };
    const Error error = LoadFailure(kFixtureMarkup);
    EXPECT_EQ(error.code(), HResults::E_NOINTERFACE);
    EXPECT_STREQ(error.what(), "Invalid cast: the object is a Grid.");
    // The page logs a call before it runs onConnect, so the failing call is the last entry.
    // Neither the binding connector's turn for id 3 nor anything for id 4 follows.
    EXPECT_EQ(page->log->back(), "page.Connect 3 " + Type("ListView"));
}

TEST_F(AMarkupLoader, ReadsAnInstalledPackageFileWhenNoneIsEmbedded) {
    const auto directory =
        std::filesystem::temp_directory_path() /
        ("vantorel-package-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(directory / "Tests");
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before the loader opens it.
    std::ofstream(directory / "Tests" / "Fixture.xaml") << kFixtureMarkup;
    Markup::SetPackageDirectory(directory);
    // Calls LoadComponent directly, because Load would register the markup as a resource and the
    // file would not be needed.
    Application::LoadComponent(page, make<Uri>(kLocator), ComponentResourceLocation::Application);
    // The directory setting is shared beyond this test, so it is cleared before the files it
    // points to are deleted.
    Markup::SetPackageDirectory({});
    std::filesystem::remove_all(directory);
    // The same count as for the registered resource: 6 ids in the page's scope with 3 calls each.
    EXPECT_EQ(page->log->size(), 18u);
}

// A locator to load, with the expected code and a piece of text that the message must contain. It
// has no name, so gtest numbers the cases.
struct LocatorCase {
    const char16_t* locator;
    Windows::Foundation::HResult code;
    const char* message;
};

class AMarkupLoaderGivenALocator : public AMarkupLoader,
                                   public ::testing::WithParamInterface<LocatorCase> {};

TEST_P(AMarkupLoaderGivenALocator, RefusesOneThatNamesNoPackageFile) {
    // Good markup is registered on purpose, so that a refusal can only be due to the locator.
    Markup::RegisterPackageResource(kResource, kFixtureMarkup);
    const auto error = ErrorRaisedBy([&] {
        Application::LoadComponent(page, make<Uri>(GetParam().locator),
                                   ComponentResourceLocation::Application);
    });
    EXPECT_EQ(error.code(), GetParam().code);
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
    EXPECT_TRUE(page->log->empty());
}

// The first locator is well formed but names a file that is not there, which gives E_FAIL; the
// other three are refused as arguments. The one with ".." would lead to the registered file if it
// were resolved, so it shows that such a path is turned down and not tidied up.
INSTANTIATE_TEST_SUITE_P(
    Locators, AMarkupLoaderGivenALocator,
    ::testing::Values(
        LocatorCase{u"ms-appx:///Tests/Missing.xaml", HResults::E_FAIL,
                    "ms-appx:///Tests/Missing.xaml: the package has no such resource"},
        LocatorCase{u"http://example.com/Tests/Fixture.xaml", HResults::E_INVALIDARG,
                    "is not an ms-appx:/// locator"},
        LocatorCase{u"ms-appx:///Tests/../Tests/Fixture.xaml", HResults::E_INVALIDARG,
                    "does not name a package file"},
        LocatorCase{u"ms-appx:///", HResults::E_INVALIDARG, "does not name a package file"}));

// Markup faults: each raises E_FAIL naming the resource and the fault, before any connector.
struct FaultCase {
    const char* name;
    // The whole document, held as a std::string because InPage, InTemplate and Nested build it at
    // run time. The fault below is only a part of the expected message.
    std::string markup;
    const char* fault;
};

std::string InPage(const std::string& body) {
    return std::string(kHeader) + body + "\n</Page>";
}

// `depth` Grids, each inside the one before.
std::string Nested(int depth) {
    // Nested(2) gives "<Grid><Grid></Grid></Grid>", and a depth of 0 gives an empty string.
    std::string markup;
    for (int i = 0; i < depth; ++i)
        markup += "<Grid>";
    for (int i = 0; i < depth; ++i)
        markup += "</Grid>";
    return markup;
}

// Makes the body the content of a list's DataTemplate. An empty body leaves the template without a
// root, which is a fault of its own.
std::string InTemplate(const std::string& body) {
    return InPage("<ListView><ListView.ItemTemplate><DataTemplate>" + body +
                  "</DataTemplate></ListView.ItemTemplate></ListView>");
}

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class AMarkupLoaderGivenFaultyMarkup : public AMarkupLoader,
                                       public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AMarkupLoaderGivenFaultyMarkup, RaisesANamedFaultBeforeHandingAnythingOver) {
    const Error error = LoadFailure(GetParam().markup);
    const std::string message = error.what();
    EXPECT_EQ(error.code(), HResults::E_FAIL);
    // The message has to start with the locator, so that a reader knows which file is at fault;
    // the fault itself may stand anywhere after it.
    EXPECT_EQ(message.rfind("ms-appx:///Tests/Fixture.xaml: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
    EXPECT_TRUE(page->log->empty());
    // The new tree must not be attached to the page until the whole document has been accepted.
    EXPECT_EQ(page->Content(), nullptr);
}

// ConnectionIdTwice needs just one Grid, since the header has already given id 1 to the Page. The
// template cases set no ItemsSource, so their faults must be found by the load itself and not when
// a first row is made. The cases ending in OutOfScope use a prefix twice: inside the element that
// declares it, where it is valid, and again after that element has closed, where only the second
// use is the fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, AMarkupLoaderGivenFaultyMarkup,
    ::testing::Values(
        FaultCase{"NotXml", "this is not markup", "malformed XML"},
        FaultCase{"Unclosed", InPage("<Grid>"), "line 9, column"},
        FaultCase{"Empty", "", "malformed XML"},
        FaultCase{"WrongRoot", R"(<Grid xmlns="urn:vantorel:ui"/>)",
                  "the root element is 'Grid', not a Page"},
        FaultCase{"NoNamespace", R"(<Page x:Class="Tests.FixturePage"/>)", "is in no namespace"},
        FaultCase{"WrongClass",
                  R"(<Page x:Class="Tests.OtherPage" xmlns:x="urn:vantorel:ui:markup"
                      xmlns="urn:vantorel:ui"/>)",
                  "x:Class is 'Tests.OtherPage', but the component's class is 'Tests.FixturePage'"},
        FaultCase{"NoClass", R"(<Page xmlns="urn:vantorel:ui"/>)", "no x:Class"},
        FaultCase{"UnknownElement", InPage("<Grid><Canvas/></Grid>"), "unknown element 'Canvas'"},
        FaultCase{"ForeignElement", InPage("<local:Thing/>"), "unknown element 'local:Thing'"},
        FaultCase{"UndeclaredPrefix", InPage("<q:Grid/>"), "undeclared namespace prefix 'q'"},
        FaultCase{"UnknownAttribute", InPage(R"(<Grid Background="Red"/>)"),
                  "unknown attribute 'Background' on 'Grid'"},
        FaultCase{"AttributeOfAnotherElement", InPage(R"(<TextBlock Content="x"/>)"),
                  "unknown attribute 'Content' on 'TextBlock'"},
        FaultCase{"UnknownDirective", InPage(R"(<Grid x:Key="k"/>)"), "unknown directive 'x:Key'"},
        FaultCase{"BadMargin", InPage(R"(<Grid Margin="1,2,3"/>)"),
                  "'Margin' has the bad value '1,2,3'"},
        FaultCase{"BadWidth", InPage(R"(<Grid Width="-4"/>)"), "'Width' has the bad value '-4'"},
        FaultCase{"BadGridLength",
                  InPage("<Grid><Grid.RowDefinitions><RowDefinition Height=\"x*\"/>"
                         "</Grid.RowDefinitions></Grid>"),
                  "'Height' has the bad value 'x*'"},
        FaultCase{"BadRow", InPage(R"(<Grid><TextBlock Grid.Row="one"/></Grid>)"),
                  "'Grid.Row' has the bad value 'one'"},
        FaultCase{"BadOrientation", InPage(R"(<StackPanel Orientation="Diagonal"/>)"),
                  "'Orientation' has the bad value 'Diagonal'"},
        FaultCase{"BadBoolean", InPage(R"(<Button IsEnabled="yes"/>)"),
                  "'IsEnabled' has the bad value 'yes'"},
        FaultCase{"BadAlignment", InPage(R"(<Grid VerticalAlignment="Left"/>)"),
                  "'VerticalAlignment' has the bad value 'Left'"},
        FaultCase{"BadHandler", InPage(R"(<Button Click="do it"/>)"),
                  "'Click' needs an event handler name"},
        FaultCase{"OtherExtension", InPage(R"(<TextBlock Text="{Binding Name}"/>)"),
                  "unsupported markup extension '{Binding Name}'"},
        FaultCase{"LiteralItemsSource", InPage(R"(<ListView ItemsSource="devices"/>)"),
                  "'ItemsSource' takes only a {x:Bind} expression"},
        FaultCase{"ZeroConnectionId", InPage(R"(<Grid x:ConnectionId="0"/>)"),
                  "x:ConnectionId '0' is not a positive integer"},
        FaultCase{"ConnectionIdTwice", InPage(R"(<Grid x:ConnectionId="1"/>)"),
                  "connection id 1 is given twice in one scope"},
        FaultCase{"ConnectionIdTwiceInATemplate",
                  InTemplate(R"(<StackPanel x:ConnectionId="7"><TextBlock x:ConnectionId="7"/>
                      </StackPanel>)"),
                  "connection id 7 is given twice in one scope"},
        FaultCase{"NameTwice", InPage(R"(<Grid x:Name="A"><TextBlock x:Name="A"/></Grid>)"),
                  "the name 'A' is given twice in one scope"},
        FaultCase{"BadName", InPage(R"(<Grid x:Name="1st"/>)"), "x:Name '1st' is not a name"},
        FaultCase{"AttributeTwice", InPage(R"(<Grid Margin="1" Margin="2"/>)"), "Margin"},
        FaultCase{"TwoPageContents", InPage("<Grid/><Grid/>"),
                  "a Page takes a single content element"},
        FaultCase{"NestedPage", InPage("<Grid><Page/></Grid>"),
                  "a Page can only be the root element"},
        FaultCase{"ChildOfButton", InPage("<Button><TextBlock/></Button>"),
                  "'Button' takes no child elements"},
        FaultCase{"Text", InPage("<TextBlock>hello</TextBlock>"), "text is not allowed"},
        FaultCase{"LooseTemplate", InPage("<Grid><DataTemplate/></Grid>"),
                  "'DataTemplate' is not allowed inside 'Grid'"},
        FaultCase{"ForeignPropertyElement",
                  InPage("<StackPanel><Grid.RowDefinitions/></StackPanel>"),
                  "property element 'Grid.RowDefinitions' is not allowed inside 'StackPanel'"},
        FaultCase{"TemplateWithTwoRoots", InTemplate("<StackPanel/><StackPanel/>"),
                  "a DataTemplate takes a single root element"},
        FaultCase{"EmptyTemplate", InTemplate(""), "the DataTemplate has no root element"},
        FaultCase{"BadValueInATemplate", InTemplate(R"(<StackPanel Margin="wide"/>)"),
                  "'Margin' has the bad value 'wide'"},
        FaultCase{"NestedTooDeeply", InPage(Nested(200000)), "nested more than"},
        FaultCase{"NestedTooDeeplyInATemplate", InTemplate(Nested(200000)), "nested more than"},
        FaultCase{"ClassBelowTheRoot", InPage(R"(<Grid x:Class="Tests.FixturePage"/>)"),
                  "x:Class is allowed on the root element only"},
        FaultCase{"ForeignElementNamespace",
                  R"(<Page x:Class="Tests.FixturePage" xmlns="urn:elsewhere:ui"
                      xmlns:x="urn:vantorel:ui:markup"/>)",
                  "unknown element 'Page' of the namespace 'urn:elsewhere:ui'"},
        FaultCase{"ForeignElementNamespaceBelowTheRoot",
                  InPage(R"(<Grid><TextBlock xmlns="urn:elsewhere:ui"/></Grid>)"),
                  "unknown element 'TextBlock' of the namespace 'urn:elsewhere:ui'"},
        FaultCase{"ForeignLanguageNamespace",
                  R"(<Page x:Class="Tests.FixturePage" xmlns="urn:vantorel:ui"
                      xmlns:x="urn:elsewhere:markup"/>)",
                  "unknown attribute 'x:Class' on 'Page'"},
        FaultCase{
            "DeclarationOutOfScope",
            InPage(R"(<Grid><Grid xmlns:q="urn:vantorel:ui"><q:Grid/></Grid><q:Grid/></Grid>)"),
            "undeclared namespace prefix 'q'"},
        FaultCase{"IgnorableOutOfScope",
                  InPage(R"(<Grid xmlns:e="urn:elsewhere:ui"><Grid mc:Ignorable="e" e:Hint="1"/>
                      <Grid e:Hint="1"/></Grid>)"),
                  "unknown attribute 'e:Hint' on 'Grid'"}),
    [](const ::testing::TestParamInfo<FaultCase>& c) { return std::string(c.param.name); });

TEST_F(AMarkupLoader, BuildsElementsNestedAsDeepAsItAccepts) {
    // A chain of 256 elements counting the Page, against the 200000 nested Grids that the fault
    // table expects to be refused.
    Load(InPage(Nested(255)));
    Ref<UIElement> element = page;
    int depth = 0;
    // Walks from the page to the first visual child until an element has none. The page is where
    // the walk starts and is not counted, so the result is the number of Grids.
    for (; !element->VisualChildren().empty(); ++depth)
        element = element->VisualChildren().front();
    EXPECT_EQ(depth, 255);
}

TEST_F(AMarkupLoader, LetsAnInnerDeclarationShadowAPrefixUntilItsElementEnds) {
    // The prefix u means the UI namespace on the panel and an ignorable foreign one on the Grid.
    // Inside the Grid, u:Anything is therefore skipped and not reported as unknown. Once the Grid
    // closes, the outer meaning is back and u:TextBlock is an ordinary TextBlock.
    Load(InPage(R"(<StackPanel xmlns:u="urn:vantorel:ui">
        <Grid xmlns:u="urn:elsewhere:ui" mc:Ignorable="u"><u:Anything/></Grid>
        <u:TextBlock Text="after"/>
      </StackPanel>)"));
    auto panel = Is<StackPanel>(page->Content());
    // An ASSERT, because both children are indexed below.
    ASSERT_EQ(panel->Children().size(), 2u);
    EXPECT_TRUE(Is<Grid>(panel->Children()[0])->Children().empty());
    EXPECT_EQ(Is<TextBlock>(panel->Children()[1])->Text(), u"after");
}

TEST_F(AMarkupLoader, GivesEachTemplateItsOwnScopeForIdsAndNames) {
    // The name "Row" and id 7 appear both in the page and in the template. In a single scope
    // either would be refused as given twice.
    Load(InPage(R"(<Grid x:Name="Row" x:ConnectionId="7">
        <ListView x:ConnectionId="3"><ListView.ItemTemplate><DataTemplate>
          <StackPanel x:Name="Row" x:ConnectionId="7"/>
        </DataTemplate></ListView.ItemTemplate></ListView></Grid>)"));
    // The page's scope has ids 1, 7 and 3 with three calls each, which makes 9. The template's own
    // id 7 adds nothing, since the list has no rows.
    EXPECT_EQ(page->log->size(), 9u);
}

}  // namespace
}  // namespace Vantorel::Testing
