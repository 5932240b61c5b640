// The widget mirror against a page-like element tree: what the widgets show, and what a
// person's clicks, selections and key presses do to the elements.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "platform/backends/qt/ListViewWidget.h"
#include "platform/backends/qt/MarginLayout.h"
#include "platform/backends/qt/WidgetMirror.h"
#include "platform/foundation/Cast.h"
#include "platform/foundation/Error.h"
#include "platform/ui/xaml/controls/Page.h"
#include "tests/platform/backends/qt/QtTestSupport.h"
#include "tests/support/RecordingHandler.h"
#include "tests/support/UnhandledErrorRecorder.h"

namespace {

using Backends::Widgets::ListViewWidget;
using Backends::Widgets::MarginLayout;
using Backends::Widgets::WidgetMirror;
using Vantorel::Testing::MakeItem;
using Vantorel::Testing::RecordingHandler;
using Windows::Foundation::box_value;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::UI::Xaml::RoutedEventArgs;
using Windows::UI::Xaml::Controls::SelectionChangedEventArgs;
namespace Controls = Windows::UI::Xaml::Controls;

// The frame of the element in a grid's cell.
MarginLayout* FrameAt(QGridLayout& grid, int row, int column) {
    // An empty cell gives no item, and an item that is a widget or a spacer has no layout; both
    // come out as null, so callers assert the result before they use it.
    QLayoutItem* item = grid.itemAtPosition(row, column);
    return item ? dynamic_cast<MarginLayout*>(item->layout()) : nullptr;
}

void ClickRow(ListViewWidget& list, int row, Qt::KeyboardModifiers modifiers = {}) {
    // An item view takes its mouse events on the viewport, and visualItemRect is in the viewport's
    // coordinates, so the click is sent there and not to the list itself. The row has to exist.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualItemRect(list.item(row)).center());
}

// Shows the page tree in a real host widget and records what reaches the elements. Changes to the
// tree go through the element observer to the mirror and so to the widgets; clicks and keys go
// from the widgets to the dispatcher, and reach the elements once ui_ is drained.
class AWidgetMirror : public ::testing::Test {
  protected:
    AWidgetMirror() {
        // The mirror hears of element changes through this one global observer, so it is installed
        // before the tree is shown.
        Windows::UI::Xaml::SetElementObserver(&mirror_);
        host_.setLayout(mirror_.SetRoot(tree_.grid));
        host_.resize(320, 280);
        // The host has to be visible, as the tests click on its widgets and check their visibility
        // and geometry.
        host_.show();
        list_->SelectionChanged(selections_.Handler());
        tree_.open->Click(clicks_.Handler());
        ui_.Drain();
    }
    // This runs before the members are destroyed, so the global observer no longer points at
    // mirror_ when the mirror and the tree go.
    ~AWidgetMirror() override { Windows::UI::Xaml::SetElementObserver(nullptr); }

    QPushButton* ButtonOf(const Ref<Controls::Button>& button) {
        // Elements without a widget give null, and the cast keeps it null; the same holds for
        // Status and List.
        return qobject_cast<QPushButton*>(mirror_.WidgetOf(*button));
    }
    QLabel* Status() { return qobject_cast<QLabel*>(mirror_.WidgetOf(*tree_.status)); }
    ListViewWidget* List() { return dynamic_cast<ListViewWidget*>(mirror_.WidgetOf(*list_)); }

    void AddDevices(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            tree_.items->Append(MakeItem(name));
        ui_.Drain();
    }
    void WalkInsertionsAndRemovals(int perBatch);
    QStringList RowTexts() {
        QStringList texts;
        for (int row = 0; row < List()->count(); ++row)
            texts.append(List()->item(row)->text());
        return texts;
    }

    // The members' order matters. ui_ comes first because its constructor makes the QApplication,
    // which has to exist before host_, a QWidget, is constructed; being first, it is also
    // destroyed last.
    Vantorel::Testing::UiThreadScope ui_;
    Vantorel::Testing::PageTree tree_ = Vantorel::Testing::MakePageTree();
    // The same list as tree_.list, so it has to be declared after tree_, from which it is
    // initialised.
    Ref<Controls::ListView> list_ = tree_.list;
    QWidget host_;  // outlives the mirror, which deletes the widgets it shows
    WidgetMirror mirror_;
    RecordingHandler<const Ref<Object>&, const Ref<SelectionChangedEventArgs>&> selections_;
    RecordingHandler<const Ref<Object>&, const Ref<RoutedEventArgs>&> clicks_;
};

// ---- What the widgets show ----

struct ShownText {
    const char* what;
    const char16_t* text;
    const char* shownOnButton;  // the QPushButton text: '&' doubled, so no mnemonic
    friend void PrintTo(const ShownText& shown, std::ostream* os) { *os << shown.what; }
};

class AWidgetMirrorShowingText : public AWidgetMirror,
                                 public ::testing::WithParamInterface<ShownText> {};

// One text goes to all three kinds of control at once. Only the button's own text may differ from
// it, since '&' marks a mnemonic there.
TEST_P(AWidgetMirrorShowingText, ShowsItExactlyAsGivenInLabelsButtonsAndRows) {
    const QString text = QString::fromUtf16(GetParam().text);
    tree_.status->Text(GetParam().text);
    tree_.open->Content(box_value(GetParam().text));
    AddDevices({GetParam().text});

    // With QLabel's default format, text such as "<b>Phone</b>" would be taken for rich text and
    // drawn bold without its tags.
    EXPECT_EQ(Status()->textFormat(), Qt::PlainText);
    EXPECT_EQ(Status()->text(), text);
    EXPECT_EQ(ButtonOf(tree_.open)->text(), QString::fromUtf8(GetParam().shownOnButton));
    EXPECT_EQ(RowTexts(), QStringList{text});
    // Screen readers get the text a person reads.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Status())->text(QAccessible::Name), text);
    // The doubled '&' is for drawing only: "Tom && Jerry" on the button still has to be announced
    // as "Tom & Jerry".
    EXPECT_EQ(ButtonOf(tree_.open)->accessibleName(), text);
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(List());
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->childCount(), 1);
    // The search takes a match from any child, so the test does not depend on which index the
    // list's accessible interface gives the row.
    bool rowNamed = false;
    for (int i = 0; i < rows->childCount(); ++i)
        rowNamed = rowNamed || rows->child(i)->text(QAccessible::Name) == text;
    EXPECT_TRUE(rowNamed);
}

// In "entity" the text stays the characters &amp; and is not decoded; only its '&' is doubled. In
// "unicode" the last character is a surrogate pair in UTF-16 and four bytes in UTF-8, so the
// button's text is compared after decoding.
INSTANTIATE_TEST_SUITE_P(Texts, AWidgetMirrorShowingText,
                         ::testing::Values(ShownText{"plain", u"Phone", "Phone"},
                                           ShownText{"markup", u"<b>Phone</b>", "<b>Phone</b>"},
                                           ShownText{"ampersand", u"Tom & Jerry", "Tom && Jerry"},
                                           ShownText{"mnemonic", u"&Open", "&&Open"},
                                           ShownText{"entity", u"a &amp; b", "a &&amp; b"},
                                           ShownText{"unicode", u"Kopfh\u00f6rer \U0001F3A7",
                                                     "Kopfh\xC3\xB6rer \xF0\x9F\x8E\xA7"}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(AWidgetMirror, FollowsCaptionsAndEnabledStatesAsTheyChange) {
    EXPECT_EQ(ButtonOf(tree_.open)->text(), "Open Connection");
    EXPECT_TRUE(ButtonOf(tree_.open)->isEnabled());
    EXPECT_FALSE(ButtonOf(tree_.close)->isEnabled());

    // There is no drain between these changes and the checks: outside a batch, the widgets follow
    // the elements within the call itself.
    tree_.open->Content(box_value(u"Connecting..."));
    tree_.open->IsEnabled(false);
    tree_.close->IsEnabled(true);
    tree_.status->Text(u"Connected");

    EXPECT_EQ(ButtonOf(tree_.open)->text(), "Connecting...");
    EXPECT_FALSE(ButtonOf(tree_.open)->isEnabled());
    EXPECT_TRUE(ButtonOf(tree_.close)->isEnabled());
    EXPECT_EQ(Status()->text(), "Connected");
}

TEST_F(AWidgetMirror, ShowsOneRowPerItemInOrderAsTheListChanges) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie"});
    EXPECT_EQ(RowTexts(), (QStringList{"Alpha", "Bravo", "Charlie"}));

    tree_.items->RemoveAt(1);
    EXPECT_EQ(RowTexts(), (QStringList{"Alpha", "Charlie"}));

    tree_.items->InsertAt(0, MakeItem(u"Zulu"));
    EXPECT_EQ(RowTexts(), (QStringList{"Zulu", "Alpha", "Charlie"}));

    // Clearing takes away all the rows in one change, unlike the single-row changes above.
    tree_.items->Clear();
    EXPECT_EQ(RowTexts(), QStringList{});
}

// Rows of this test's tree are a StackPanel holding one TextBlock.
Ref<Controls::TextBlock> TextBlockOf(const Ref<Windows::UI::Xaml::FrameworkElement>& row) {
    // A row with another root gives null. A StackPanel must have at least one child, as front()
    // needs one.
    auto* root = dynamic_cast<Controls::StackPanel*>(row.get());
    return root ? Windows::Foundation::try_as<Controls::TextBlock>(root->Children().front())
                : nullptr;
}

// A fixed pseudo-random walk: insertions and removals anywhere, in runs long enough to empty
// the list and fill it again from recycled rows. Every `perBatch` steps run as one dispatcher
// batch (1: each change is shown at once); the rows are checked after each batch.
void AWidgetMirror::WalkInsertionsAndRemovals(int perBatch) {
    // The plain model of the list: each step makes the same change here and in the items, and the
    // widget's rows are compared with it.
    std::vector<QString> expected;
    // The fixed seed makes each run take the same steps, so a failing step number can be
    // reproduced.
    std::uint32_t state = 12345;
    // A linear congruential generator whose unsigned arithmetic wraps round, which is well
    // defined. It uses the upper 16 bits because the low bits of such a generator repeat after
    // short periods. `bound` must not be 0, as it is the divisor.
    auto next = [&state](std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        if (step % perBatch == 0)
            mirror_.BeginBatch();
        // Steps 0 to 99 insert 7 times in 10 on average, steps 100 to 199 only 3 times in 10, and
        // so on in turn, so the list grows and then shrinks.
        const bool growing = (step / 100) % 2 == 0;
        // An empty list always gets an insertion. That also keeps the removal branch from asking
        // for a number below 0 rows, which would divide by zero.
        const bool insert = expected.empty() || next(10) < (growing ? 7u : 3u);
        if (insert) {
            // One more place than there are rows, so that an insertion can also land after the
            // last row.
            const auto at = next(static_cast<std::uint32_t>(expected.size()) + 1);
            const QString name = QStringLiteral("device %1").arg(made++);
            // utf16() gives a terminated string of 16-bit units that belongs to `name`, which is
            // still alive during the call; the cast only changes the type of the unit.
            tree_.items->InsertAt(at, MakeItem(reinterpret_cast<const char16_t*>(name.utf16())));
            expected.insert(expected.begin() + at, name);
        } else {
            const auto at = next(static_cast<std::uint32_t>(expected.size()));
            tree_.items->RemoveAt(at);
            expected.erase(expected.begin() + at);
        }
        // With perBatch 7, the batch begun at step 0 ends after step 6, as 6 + 1 is divisible by
        // 7. With 1, no step is skipped.
        if ((step + 1) % perBatch != 0)
            continue;
        mirror_.EndBatch();
        // Stops the walk at the first difference, as every later comparison would fail too.
        // Nothing is drained first: the rows have to be right as soon as EndBatch returns.
        ASSERT_EQ(RowTexts(), QStringList(expected.begin(), expected.end())) << "step " << step;
    }
}

TEST_F(AWidgetMirror, KeepsRowsInOrderThroughInterleavedInsertionsRemovalsAndRecycling) {
    WalkInsertionsAndRemovals(1);
}

TEST_F(AWidgetMirror, KeepsRowsInOrderWhenChangesComeInDispatcherBatches) {
    // Seven does not divide the runs of 100 steps, so some batches hold the turn from growing to
    // shrinking, such as the one of steps 98 to 104.
    WalkInsertionsAndRemovals(7);
}

TEST_F(AWidgetMirror, TakesARunOfRemovalsWithinABatchOutOfTheWidgetAtOnce) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie", u"Delta", u"Echo"});
    // The model emits rowsRemoved once for each contiguous range it takes out, so the spy counts
    // ranges and not rows.
    QSignalSpy removals(List()->model(), &QAbstractItemModel::rowsRemoved);

    mirror_.BeginBatch();
    tree_.items->RemoveAt(1);  // Bravo
    tree_.items->RemoveAt(1);  // Charlie, the row after it
    tree_.items->RemoveAt(0);  // Alpha, the row before them
    mirror_.EndBatch();

    EXPECT_EQ(RowTexts(), (QStringList{"Delta", "Echo"}));
    // The removals name indexes 1, 1 and 0, but these were rows 1, 2 and 0 before the batch.
    // Together they are the range 0 to 2, which leaves in a single removal.
    EXPECT_EQ(removals.count(), 1);
}

TEST_F(AWidgetMirror, ForgetsRemovalsThatWaitWhenTheListGoesWithinTheBatch) {
    AddDevices({u"Alpha", u"Bravo"});
    mirror_.BeginBatch();
    tree_.items->RemoveAt(0);
    // The list's widget goes while a removal still waits for EndBatch, which must not then reach
    // for that widget.
    mirror_.SetRoot(nullptr);
    mirror_.EndBatch();  // nothing left to show; the adapter is gone
    EXPECT_EQ(mirror_.WidgetOf(*list_), nullptr);
}

TEST_F(AWidgetMirror, InsertsAndRemovesOneRowLeavingTheOtherRowsItemsAsTheyWere) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie"});
    // The test compares addresses, because a mirror that rebuilt its rows would show the same
    // texts through different items.
    QListWidgetItem* alpha = List()->item(0);
    QListWidgetItem* bravo = List()->item(1);
    QListWidgetItem* charlie = List()->item(2);

    tree_.items->InsertAt(1, MakeItem(u"Zulu"));
    // Zulu at 1 moves Bravo from 1 to 2 and Charlie from 2 to 3; their items have to move along
    // and not be refilled with each other's texts.
    EXPECT_EQ(List()->item(0), alpha);
    EXPECT_EQ(List()->item(2), bravo);
    EXPECT_EQ(List()->item(3), charlie);

    tree_.items->RemoveAt(0);
    EXPECT_EQ(List()->item(1), bravo);
    EXPECT_EQ(List()->item(2), charlie);
    EXPECT_EQ(RowTexts(), (QStringList{"Zulu", "Bravo", "Charlie"}));
}

TEST_F(AWidgetMirror, ShowsARowsNewTextInItsOneItem) {
    AddDevices({u"Alpha", u"Bravo"});
    // Changes the text inside the row's element and leaves the list's items alone, so the mirror
    // has to follow the TextBlock itself.
    TextBlockOf(list_->Rows()[1])->Text(u"Bravo II");
    EXPECT_EQ(RowTexts(), (QStringList{"Alpha", "Bravo II"}));
    // The text for screen readers is a separate role of the item and has to change together with
    // the visible one.
    EXPECT_EQ(List()->item(1)->data(Qt::AccessibleTextRole).toString(), "Bravo II");
}

TEST_F(AWidgetMirror, NeverShowsARecycledRowsOldDevice) {
    AddDevices({u"Alpha", u"Bravo"});
    // Holds the row's element, so that the test can still change it after the list has taken it
    // out.
    const auto recycled = list_->Rows()[0];
    tree_.items->RemoveAt(0);
    // A row waiting in the pool may still change; nothing shows it.
    TextBlockOf(recycled)->Text(u"Stale");
    EXPECT_EQ(RowTexts(), QStringList{"Bravo"});

    tree_.items->Append(MakeItem(u"Charlie"));
    // If the list made a fresh row here, the checks below would say nothing about recycling, so
    // the test stops.
    ASSERT_EQ(list_->Rows()[1], recycled) << "the removed row serves the next device";
    EXPECT_EQ(RowTexts(), (QStringList{"Bravo", "Charlie"}));
    // Once back in use, the row has to be followed again, and at its new index 1, not at the index
    // 0 it had before.
    TextBlockOf(recycled)->Text(u"Charlie 2");
    EXPECT_EQ(RowTexts(), (QStringList{"Bravo", "Charlie 2"}));
}

TEST_F(AWidgetMirror, ShowsTheRowsOfANewItemsSourceAndForgetsTheOldOnes) {
    AddDevices({u"Alpha", u"Bravo"});
    // A copy, since `auto` drops a reference: it still names the two old rows after the list has
    // changed its own.
    const auto oldRows = list_->Rows();
    auto others = Windows::Foundation::Collections::single_threaded_observable_vector<
        Vantorel::Testing::Item>();
    others->Append(MakeItem(u"Xray"));
    list_->ItemsSource(others);
    EXPECT_EQ(RowTexts(), QStringList{"Xray"});
    // One old row serves Xray; the other waits in the pool and shows nowhere.
    for (const auto& old : oldRows)
        if (old != list_->Rows()[0])
            TextBlockOf(old)->Text(u"Stale");
    // The list no longer shows this vector, so a change to it must not add a row.
    tree_.items->Append(MakeItem(u"Charlie"));
    EXPECT_EQ(RowTexts(), QStringList{"Xray"});
}

TEST_F(AWidgetMirror, FollowsTheTextsOfAButtonsContentElement) {
    auto content = Windows::Foundation::make<Controls::StackPanel>();
    auto text = Windows::Foundation::make<Controls::TextBlock>();
    text->Text(u"Open");
    content->AppendChild(text);
    // The content is now an element and not a boxed string, so the caption has to be found in the
    // TextBlock inside the panel.
    tree_.open->Content(content);
    EXPECT_EQ(ButtonOf(tree_.open)->text(), "Open");
    text->Text(u"Open now");
    EXPECT_EQ(ButtonOf(tree_.open)->text(), "Open now");

    tree_.open->Content(box_value(u"Plain"));
    // The local reference keeps the old TextBlock alive, so this change really happens; the button
    // must have stopped following it when its content was replaced.
    text->Text(u"Stale");
    EXPECT_EQ(ButtonOf(tree_.open)->text(), "Plain");
}

TEST_F(AWidgetMirror, LaysOutGridRowsByTheirDefinitionsAndStacksByOrientation) {
    using Controls::GridUnitType;
    // Replaces the definitions of a grid that is already shown. A Star row's weight becomes its
    // stretch (2), a Pixel row's height becomes its minimum height (40), and an Auto row gets no
    // stretch.
    tree_.grid->RowDefinitions(
        {{0, GridUnitType::Auto}, {2, GridUnitType::Star}, {40, GridUnitType::Pixel}});
    auto* grid = qobject_cast<QGridLayout*>(mirror_.LayoutOf(*tree_.grid));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowStretch(0), 0);
    EXPECT_EQ(grid->rowStretch(1), 2);
    EXPECT_EQ(grid->rowStretch(2), 0);
    EXPECT_EQ(grid->rowMinimumHeight(2), 40);
    // Each element sits in its cell, inside a frame that carries its margin.
    MarginLayout* statusFrame = FrameAt(*grid, 2, 0);
    ASSERT_NE(statusFrame, nullptr);
    EXPECT_EQ(statusFrame->itemAt(0)->widget(), Status());
    EXPECT_EQ(statusFrame->Margin(), QMargins(4, 4, 4, 4));

    auto* stack = qobject_cast<QBoxLayout*>(mirror_.LayoutOf(*tree_.buttons));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->direction(), QBoxLayout::LeftToRight);
    // Remembered before the orientation changes, to show below that the button keeps the same
    // widget.
    QPushButton* open = ButtonOf(tree_.open);
    tree_.buttons->Orientation(Controls::Orientation::Vertical);
    // The layout is asked for again, because the pointer from before the change may no longer be
    // the stack's layout.
    stack = qobject_cast<QBoxLayout*>(mirror_.LayoutOf(*tree_.buttons));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->direction(), QBoxLayout::TopToBottom);
    // The buttons' widgets survive the new layout, and are laid out by it.
    EXPECT_EQ(ButtonOf(tree_.open), open);
    EXPECT_EQ(open->text(), "Open Connection");
    // Qt lays widgets out when it handles its posted layout requests, so the geometry is not
    // current before this.
    ui_.Drain();
    EXPECT_LE(open->geometry().bottom(), ButtonOf(tree_.close)->geometry().top());
}

struct APage : Controls::Page {};

// Gives `page` a new content: a stack holding one button with `caption`.
Ref<Controls::Button> ButtonIn(APage& page, const char16_t* caption) {
    // The page's previous content is replaced, so its controls lose their place in the tree. The
    // returned button is kept alive by the caller too.
    auto stack = Windows::Foundation::make<Controls::StackPanel>();
    auto button = Windows::Foundation::make<Controls::Button>();
    button->Content(box_value(caption));
    stack->AppendChild(button);
    page.Content(stack);
    return button;
}

// The containers are layouts only: every control is a child of the widget the tree is shown in.
TEST_F(AWidgetMirror, MakesWidgetsOfTheControlsOnlyAllChildrenOfTheHost) {
    AddDevices({u"Alpha"});
    EXPECT_EQ(mirror_.WidgetOf(*tree_.grid), nullptr);
    EXPECT_EQ(mirror_.WidgetOf(*tree_.buttons), nullptr);
    // The order counts: findChildren gives the host's children in the order they joined it, which
    // here is the order of the page.
    const QList<QWidget*> expected{List(), ButtonOf(tree_.open), ButtonOf(tree_.close), Status()};
    // Only direct children are asked for, as the list has inner widgets of its own, such as its
    // viewport.
    EXPECT_EQ(host_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly), expected);
    for (QWidget* control : expected)
        EXPECT_TRUE(control->isVisible()) << control->metaObject()->className();

    // A page that joins later, its content, and the controls of a new content join the host
    // too; the controls of the old content go with it.
    auto page = Windows::Foundation::make<APage>();
    // The page gets its content before it joins the grid, so the mirror has to take in a whole
    // subtree at once and not just the page.
    auto first = ButtonIn(*page, u"First");
    page->GridPlacement(2, 0);
    tree_.grid->AppendChild(page);
    ui_.Drain();
    QPushButton* firstWidget = ButtonOf(first);
    ASSERT_NE(firstWidget, nullptr);
    EXPECT_EQ(firstWidget->parentWidget(), &host_);
    EXPECT_TRUE(firstWidget->isVisible());
    // A QPointer turns null when its widget is deleted, which a plain pointer could not show.
    const QPointer<QPushButton> gone(firstWidget);

    // `first` still holds the old button element, so its widget has to go because the element left
    // the tree, not because the element was destroyed.
    auto second = ButtonIn(*page, u"Second");
    ui_.Drain();
    EXPECT_TRUE(gone.isNull());
    QPushButton* secondWidget = ButtonOf(second);
    ASSERT_NE(secondWidget, nullptr);
    EXPECT_EQ(secondWidget->parentWidget(), &host_);
    EXPECT_TRUE(secondWidget->isVisible());
    EXPECT_EQ(host_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
              expected + QList<QWidget*>{secondWidget});
}

TEST_F(AWidgetMirror, KeepsTheWidgetsOfAnElementThatMovedToAnotherContainer) {
    auto pages = Windows::Foundation::make<Controls::StackPanel>();
    // Both pages are in the shown tree, so the button moves from one mirrored container to another
    // and is never without a place for long.
    auto from = Windows::Foundation::make<APage>();
    auto to = Windows::Foundation::make<APage>();
    pages->AppendChild(from);
    pages->AppendChild(to);
    pages->GridPlacement(2, 0);
    tree_.grid->AppendChild(pages);
    auto moving = ButtonIn(*from, u"Moving");
    ui_.Drain();
    QPushButton* shown = ButtonOf(moving);
    ASSERT_NE(shown, nullptr);
    const QPointer<QPushButton> widget(shown);

    // From here until the next line both pages have the same stack as their content, and the new
    // page has already taken over its widgets.
    to->Content(from->Content());
    ButtonIn(*from, u"Staying");  // the old container lets go of what moved away
    ui_.Drain();

    ASSERT_FALSE(widget.isNull());
    // The same widget as before the move, not a new one that looks like it.
    EXPECT_EQ(ButtonOf(moving), shown);
    EXPECT_TRUE(shown->isVisible());
    QLayout* toLayout = mirror_.LayoutOf(*to);
    QLayout* fromLayout = mirror_.LayoutOf(*from);
    ASSERT_NE(toLayout, nullptr);
    ASSERT_NE(fromLayout, nullptr);
    EXPECT_EQ(toLayout->count(), 1) << "the moved content is laid out in its new page";
    // The old page lays out its new button only: the moved content has left no entry behind in its
    // layout.
    EXPECT_EQ(fromLayout->count(), 1);
    // Below the page it left, which now shows the other button.
    QPushButton* open = ButtonOf(tree_.open);
    ASSERT_NE(open, nullptr);
    EXPECT_GT(shown->geometry().top(), open->geometry().bottom());
}

// Where the controls of a container end up, in the host's coordinates.
struct Placement {
    // QRect::right() and bottom() name the last pixel inside, so a rectangle that ends at the
    // host's edge has right() == width - 1, and one that touches it on the right starts at right()
    // + 1.
    QRect list, open, close, status;
    int width;
};

// One case: `change` is applied to the stack of buttons, and `check` then gets the positions that
// result from it in a host with the given direction.
struct ContainerLayout {
    const char* what;
    Qt::LayoutDirection direction;
    std::function<void(Controls::StackPanel&)> change;
    std::function<void(const Placement&)> check;
    friend void PrintTo(const ContainerLayout& c, std::ostream* os) { *os << c.what; }
};

class AWidgetMirrorPlacingAContainer : public AWidgetMirror,
                                       public ::testing::WithParamInterface<ContainerLayout> {};

// A container's margin, alignment and size place the controls inside it, as a widget of its
// own did, mirrored in a right-to-left host.
TEST_P(AWidgetMirrorPlacingAContainer, PlacesItsControlsByItsMarginAlignmentAndSize) {
    host_.setLayoutDirection(GetParam().direction);
    // Only the stack is changed. It has no widget of its own, so the effect can be seen only in
    // where its buttons and its neighbours are.
    GetParam().change(*tree_.buttons);
    ui_.Drain();
    QPushButton* open = ButtonOf(tree_.open);
    QPushButton* close = ButtonOf(tree_.close);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(List(), nullptr);
    ASSERT_NE(Status(), nullptr);
    // The controls are direct children of the host, so geometry() is already in the host's
    // coordinates and needs no mapping.
    GetParam().check({List()->geometry(), open->geometry(), close->geometry(), Status()->geometry(),
                      host_.width()});
}

using Windows::UI::Xaml::HorizontalAlignment;
// In a host 320 px wide, the stack of fixed width 300 is centred and starts at (320 - 300) / 2 =
// 10. With a fixed height of 60, the status line starts 60 px below the list, plus its own margin
// of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, AWidgetMirrorPlacingAContainer,
    ::testing::Values(
        ContainerLayout{"MarginAtTheStart", Qt::LeftToRight,
                        [](auto& stack) {
                            stack.Margin({20, 0, 0, 0});
                        },
                        [](const Placement& at) { EXPECT_EQ(at.open.left(), 20); }},
        ContainerLayout{"MarginAtTheStartRightToLeft", Qt::RightToLeft,
                        [](auto& stack) {
                            // The left margin is mirrored: in a host 320 px wide, the first button
                            // ends at 320 - 1 - 20 = 299, so the 20 px are free on its right.
                            stack.Margin({20, 0, 0, 0});
                        },
                        [](const Placement& at) { EXPECT_EQ(at.open.right(), at.width - 1 - 20); }},
        ContainerLayout{"AlignedRight", Qt::LeftToRight,
                        [](auto& stack) { stack.HorizontalAlignment(HorizontalAlignment::Right); },
                        [](const Placement& at) {
                            // The last button touches the host's right edge, and the first one
                            // touches the last with no gap, so both keep their natural widths.
                            EXPECT_EQ(at.close.right(), at.width - 1);
                            EXPECT_EQ(at.close.left(), at.open.right() + 1);
                        }},
        ContainerLayout{"AlignedRightRightToLeft", Qt::RightToLeft,
                        [](auto& stack) { stack.HorizontalAlignment(HorizontalAlignment::Right); },
                        [](const Placement& at) {
                            // Here Right means the left edge, and the buttons run from right to
                            // left, so the second one is at 0 and the first one on its right.
                            EXPECT_EQ(at.close.left(), 0);
                            EXPECT_EQ(at.open.left(), at.close.right() + 1);
                        }},
        ContainerLayout{
            "FixedWidthCentred", Qt::LeftToRight, [](auto& stack) { stack.Width(300); },
            [](const Placement& at) { EXPECT_EQ(at.open.left(), (at.width - 300) / 2); }},
        ContainerLayout{"FixedHeight", Qt::LeftToRight, [](auto& stack) { stack.Height(60); },
                        [](const Placement& at) {
                            // The row of the stack is 60 px; the status line's margin is 4 px.
                            EXPECT_EQ(at.status.top(), at.list.bottom() + 1 + 60 + 4);
                        }}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(AWidgetMirror, KeepsHugeSizesAndSpansWithinWhatWidgetsAndLayoutsTake) {
    // 1e12 is far beyond the range of int, and converting such a double to int is undefined in
    // C++, so the mirror has to limit the value before it converts it.
    tree_.status->Width(1e12);
    tree_.status->Height(1e12);
    tree_.status->Margin({1e12, 1e12, 1e12, 1e12});
    // The status line starts at the last row and the only column, so a span of 100000 has just one
    // cell to cover each way.
    tree_.status->GridPlacement(2, 0, 100000, 100000);
    // As large as a widget can be, never wrapped round to a small or negative size.
    constexpr int kHuge = QWIDGETSIZE_MAX / 2;
    // Half of the largest size is a loose bound: it lets the mirror choose its own limit but
    // catches a value that wrapped round.
    EXPECT_GT(Status()->minimumWidth(), kHuge);
    EXPECT_GT(Status()->minimumHeight(), kHuge);
    auto* grid = qobject_cast<QGridLayout*>(mirror_.LayoutOf(*tree_.grid));
    ASSERT_NE(grid, nullptr);
    MarginLayout* frame = FrameAt(*grid, 2, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->Margin().left(), kHuge);
    EXPECT_GT(frame->minimumSize().width(), kHuge);
    // The frame adds margins to the widget's size, so limiting each value alone is not enough: the
    // sums must not leave a minimum above the maximum.
    EXPECT_GE(frame->maximumSize().width(), frame->minimumSize().width());
    // A span beyond the definitions ends at the last row and column.
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 1);
}

// ---- What a person does ----

TEST_F(AWidgetMirror, TurnsAClickIntoAPressOnTheUiThread) {
    QTest::mouseClick(ButtonOf(tree_.open), Qt::LeftButton);
    EXPECT_EQ(clicks_.Count(), 0u) << "the press is posted, not run inside Qt's handler";
    ui_.Drain();
    ASSERT_EQ(clicks_.Count(), 1u);
    // The sender is the element and not the widget. Both sides are compared as Object pointers,
    // the type in which the handler receives it.
    EXPECT_EQ(clicks_.LastArg<0>().get(), static_cast<Object*>(tree_.open.get()));
}

TEST_F(AWidgetMirror, IgnoresClicksOnADisabledButton) {
    // clicks_ is connected to the open button only, so the close button, which the page tree
    // starts out disabled, needs a recorder of its own.
    RecordingHandler<const Ref<Object>&, const Ref<RoutedEventArgs>&> closeClicks;
    tree_.close->Click(closeClicks.Handler());
    QTest::mouseClick(ButtonOf(tree_.close), Qt::LeftButton);
    ui_.Drain();
    EXPECT_EQ(closeClicks.Count(), 0u);
}

TEST_F(AWidgetMirror, SendsAnErrorEscapingAClickHandlerToTheUnhandledErrorPath) {
    Vantorel::Testing::UnhandledErrorRecorder errors;
    // The press runs from the dispatcher, so the error escapes there and not through Qt's mouse
    // handling, which does not support exceptions passing through it.
    clicks_.Then([](const Ref<Object>&, const Ref<RoutedEventArgs>&) {
        Windows::Foundation::ThrowError(Windows::Foundation::HResults::E_FAIL, "boom");
    });
    QTest::mouseClick(ButtonOf(tree_.open), Qt::LeftButton);
    ui_.Drain();
    ASSERT_EQ(errors.Entries().size(), 1u);
    EXPECT_EQ(errors.Entries()[0].code, Windows::Foundation::HResults::E_FAIL);
    EXPECT_EQ(errors.Entries()[0].message, "boom");
}

struct Gesture {
    const char* what;
    // -1 stands for no selection, both here and in selectedAfter.
    int selectedBefore;
    std::function<void(ListViewWidget&)> act;
    int selectedAfter;
    friend void PrintTo(const Gesture& gesture, std::ostream* os) { *os << gesture.what; }
};

class AWidgetMirrorGesture : public AWidgetMirror, public ::testing::WithParamInterface<Gesture> {};

TEST_P(AWidgetMirrorGesture, ReachesSelectOnceWithTheRowTheUserChose) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie"});
    // Nothing is selected at the start, so a case that begins at -1 needs no call.
    if (GetParam().selectedBefore >= 0)
        list_->Select(GetParam().selectedBefore);
    ui_.Drain();
    // Selecting the starting row raises SelectionChanged itself, so the gesture's own event is
    // counted from here.
    const auto before = selections_.Count();
    List()->setFocus();

    GetParam().act(*List());
    ui_.Drain();

    EXPECT_EQ(list_->SelectedIndex(), GetParam().selectedAfter);
    // Exactly one more event: none would mean that the gesture was lost, and two that showing the
    // selection in the widget came back as another choice.
    EXPECT_EQ(selections_.Count(), before + 1);
    EXPECT_EQ(List()->SelectedRow(), GetParam().selectedAfter);
}

void Press(ListViewWidget& list, Qt::Key key) {
    QTest::keyClick(&list, key);
}

// From row 1, Down gives 2 and Up gives 0. Escape, a click below the rows and a Ctrl-click on the
// selected row all clear the selection, which has to reach the element as -1.
INSTANTIATE_TEST_SUITE_P(
    Gestures, AWidgetMirrorGesture,
    ::testing::Values(Gesture{"ClickOnARow", -1, [](ListViewWidget& l) { ClickRow(l, 2); }, 2},
                      Gesture{"ClickOnAnotherRow", 0, [](ListViewWidget& l) { ClickRow(l, 1); }, 1},
                      Gesture{"KeyDown", 1, [](ListViewWidget& l) { Press(l, Qt::Key_Down); }, 2},
                      Gesture{"KeyUp", 1, [](ListViewWidget& l) { Press(l, Qt::Key_Up); }, 0},
                      Gesture{"Escape", 1, [](ListViewWidget& l) { Press(l, Qt::Key_Escape); }, -1},
                      Gesture{"ClickOnTheEmptyArea", 1,
                              [](ListViewWidget& l) {
                                  // The point lies 3 px above the viewport's bottom edge, which is
                                  // empty only as long as the three rows do not fill the list.
                                  QTest::mouseClick(l.viewport(), Qt::LeftButton, {},
                                                    QPoint(5, l.viewport()->height() - 3));
                              },
                              -1},
                      Gesture{"CtrlClickOnTheSelectedRow", 1,
                              [](ListViewWidget& l) { ClickRow(l, 1, Qt::ControlModifier); }, -1}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(AWidgetMirror, ShowsAProgrammaticSelectionWithoutEchoingIt) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie"});
    // Selects through the element, so the change travels the other way: the widget has to show it
    // and must not report it as a person's choice.
    list_->Select(2);
    ui_.Drain();
    EXPECT_EQ(List()->SelectedRow(), 2);
    list_->Select(-1);
    ui_.Drain();
    EXPECT_EQ(List()->SelectedRow(), -1);
    EXPECT_EQ(selections_.Count(), 2u) << "only the two Select calls raised SelectionChanged";
}

TEST_F(AWidgetMirror, LeavesNothingSelectedWhenTheSelectedRowIsRemoved) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie"});
    // A real click also makes the row Qt's current one, which an item view moves to a neighbour
    // when that row is removed.
    ClickRow(*List(), 1);
    ui_.Drain();
    ASSERT_EQ(list_->SelectedIndex(), 1);

    tree_.items->RemoveAt(1);
    ui_.Drain();

    EXPECT_EQ(list_->SelectedIndex(), -1);
    EXPECT_EQ(List()->SelectedRow(), -1) << "Qt must not move the selection to a neighbour";
    // Asks Qt's own selection as well, in case the widget still marks a row that SelectedRow does
    // not report.
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_EQ(selections_.Count(), 2u) << "the click, then the removal; nothing echoed";
    EXPECT_EQ(RowTexts(), (QStringList{"Alpha", "Charlie"}));
}

TEST_F(AWidgetMirror, LeavesNothingSelectedWhenTheSelectedRowGoesWithOthersInOneBatch) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie", u"Delta"});
    ClickRow(*List(), 2);
    ui_.Drain();

    mirror_.BeginBatch();
    // Charlie is selected at 2. The first removal moves it to 1, the second takes it out, and the
    // third removes Bravo, which is now at 0, so that only Delta is left.
    tree_.items->RemoveAt(0);  // above the selection: it moves up
    tree_.items->RemoveAt(1);  // the selected Charlie
    tree_.items->RemoveAt(0);
    mirror_.EndBatch();

    EXPECT_EQ(list_->SelectedIndex(), -1);
    EXPECT_EQ(List()->SelectedRow(), -1);
    EXPECT_EQ(selections_.Count(), 2u) << "the click, then the removal; nothing echoed";
    EXPECT_EQ(RowTexts(), QStringList{"Delta"});
}

struct RowChangeAroundSelection {
    const char* what;
    std::function<void(Vantorel::Testing::Items&)> change;
    // The index at which Charlie, selected at 2 before the change, has to be found afterwards.
    int selectedAfter;
    friend void PrintTo(const RowChangeAroundSelection& c, std::ostream* os) { *os << c.what; }
};

class AWidgetMirrorChangingRowsAroundTheSelection
    : public AWidgetMirror,
      public ::testing::WithParamInterface<RowChangeAroundSelection> {};

TEST_P(AWidgetMirrorChangingRowsAroundTheSelection, KeepsTheSelectedItemSelectedWhereItMoved) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie", u"Delta"});
    ClickRow(*List(), 2);
    ui_.Drain();

    GetParam().change(*tree_.items);
    ui_.Drain();

    EXPECT_EQ(list_->SelectedIndex(), GetParam().selectedAfter);
    // Stops the test here if it fails, because the next line uses the row and item() gives null
    // for an index that does not exist.
    ASSERT_EQ(List()->SelectedRow(), GetParam().selectedAfter);
    EXPECT_EQ(List()->item(GetParam().selectedAfter)->text(), "Charlie");
    EXPECT_EQ(List()->selectedItems().size(), 1);
    // The selected index may change with the rows, but the selected item is the same, so no
    // SelectionChanged is raised.
    EXPECT_EQ(selections_.Count(), 1u) << "only the click: nothing echoed";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AWidgetMirrorChangingRowsAroundTheSelection,
    ::testing::Values(
        RowChangeAroundSelection{"RemovalAbove", [](auto& items) { items.RemoveAt(0); }, 1},
        RowChangeAroundSelection{"RemovalsAbove",
                                 [](auto& items) {
                                     // The first removal moves Charlie from 2 to 1 and the second
                                     // from 1 to 0. The changes below the selection, at index 3,
                                     // leave it at 2.
                                     items.RemoveAt(1);
                                     items.RemoveAt(0);
                                 },
                                 0},
        RowChangeAroundSelection{"RemovalBelow", [](auto& items) { items.RemoveAt(3); }, 2},
        RowChangeAroundSelection{"InsertionAbove",
                                 [](auto& items) { items.InsertAt(0, MakeItem(u"Zulu")); }, 3},
        RowChangeAroundSelection{"InsertionBelow",
                                 [](auto& items) { items.InsertAt(3, MakeItem(u"Zulu")); }, 2}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(AWidgetMirror, SelectsTheChosenItemWhereItIsWhenTheListChangedBeforeTheSelectRan) {
    AddDevices({u"Alpha", u"Bravo", u"Charlie"});
    ClickRow(*List(), 2);  // posted: Select runs after what is queued before it
    // This takes effect at once, before the posted Select. Charlie is now at 1 and row 2 no longer
    // exists, so a Select that had kept only the row's number would miss it.
    tree_.items->RemoveAt(0);
    ui_.Drain();

    EXPECT_EQ(list_->SelectedIndex(), 1);
    EXPECT_EQ(Windows::Foundation::unbox_string(list_->SelectedItem()), u"Charlie");
    EXPECT_EQ(List()->SelectedRow(), 1);
}

}  // namespace
