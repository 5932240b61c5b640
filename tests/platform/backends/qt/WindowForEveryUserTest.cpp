// The mirrored page in the real window as assistive technology, a keyboard user and a reader of
// any script meet it: what a screen reader is told (through Qt's accessibility API, the same
// objects and events the AT-SPI bridge exports), where the focus goes, what keys do, how rows
// and the status line are laid out and drawn.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backends/qt/ListViewWidget.h"
#include "platform/backends/qt/StatusLabel.h"
#include "platform/backends/qt/ViewWindow.h"
#include "platform/backends/qt/WidgetMirror.h"
#include "tests/platform/backends/qt/QtTestSupport.h"
#include "tests/support/RecordingHandler.h"

namespace {

using Backends::Widgets::ListViewWidget;
using Backends::Widgets::StatusLabel;
using Backends::Widgets::ViewWindow;
using Backends::Widgets::WidgetMirror;
using Vantorel::Testing::MakeItem;
using Vantorel::Testing::RecordingHandler;
using Windows::Foundation::Object;
using Windows::Foundation::Ref;
using Windows::UI::Xaml::RoutedEventArgs;
namespace Controls = Windows::UI::Xaml::Controls;

// Names in four scripts. The first three go into list rows, where a script the main font lacks is
// drawn from a fallback font with a line height of its own. The "yp" in kLatin reaches below the
// baseline. kArabic is used only in the status line.
const char16_t* const kDevanagari = u"\u0930\u093e\u091c \u0915\u093e \u092b\u093c\u094b\u0928";
const char16_t* const kChinese = u"\u534e\u4e3a\u624b\u673a";
const char16_t* const kLatin = u"Pixel yp";
const char16_t* const kArabic = u"\u0647\u0627\u062a\u0641 \u0633\u0627\u0631\u0629";

// Each test starts from a shown window over a fresh page. It changes the element tree or sends
// keys, lets the queued work run with ui_.Drain(), and only then looks at the widgets. An
// expectation placed before the drain may see the old state.
class TheWindowForEveryUser : public ::testing::Test {
  protected:
    TheWindowForEveryUser() {
        // The members are built before this body runs, so the tree already exists here. Its
        // elements reach the mirror through SetRoot below, and the observer hears what changes
        // afterwards.
        Windows::UI::Xaml::SetElementObserver(&mirror_);
        window_.SetContent(mirror_.SetRoot(tree_.grid));
        window_.resize(320, 280);
        window_.show();
        tree_.open->Click(clicks_.Handler());
        ui_.Drain();
    }
    // The observer is a process-wide pointer to mirror_. Clearing it in the destructor's body
    // comes before any member is destroyed. Otherwise it would dangle while tree_, which outlives
    // the mirror, is taken down, and on into the next test.
    ~TheWindowForEveryUser() override { Windows::UI::Xaml::SetElementObserver(nullptr); }

    QPushButton* ButtonOf(const Ref<Controls::Button>& button) {
        return qobject_cast<QPushButton*>(mirror_.WidgetOf(*button));
    }
    // The casts in these lookups give null when the mirror holds another kind of widget for the
    // element, so a null result means the mapping changed, not that the text or the rows are
    // wrong.
    StatusLabel* Status() { return dynamic_cast<StatusLabel*>(mirror_.WidgetOf(*tree_.status)); }
    ListViewWidget* List() { return dynamic_cast<ListViewWidget*>(mirror_.WidgetOf(*tree_.list)); }

    // Appends in the order given and drains once at the end, so the rows arrive as one batch and
    // row i shows names[i].
    void AddDevices(const std::vector<const char16_t*>& names) {
        for (const char16_t* name : names)
            tree_.items->Append(MakeItem(name));
        ui_.Drain();
    }
    // Drains before returning, so a test can check the button and any move of the focus on its
    // next line.
    void SetEnabled(const Ref<Controls::Button>& button, bool enabled) {
        button->IsEnabled(enabled);
        ui_.Drain();
    }
    // Declared first, so it is set up before the tree, the window and the mirror, and goes after
    // them.
    Vantorel::Testing::UiThreadScope ui_;
    Vantorel::Testing::PageTree tree_ = Vantorel::Testing::MakePageTree();
    ViewWindow window_;  // outlives the mirror, which deletes the widgets it shows
    WidgetMirror mirror_;
    RecordingHandler<const Ref<Object>&, const Ref<RoutedEventArgs>&> clicks_;
};

// ---- The status line ----

// What a screen reader hears of it (the text-changed events) is shown over AT-SPI
// (tests/e2e/atspi): Qt's offscreen platform sends no accessibility events.
TEST_F(TheWindowForEveryUser, ShowsTheStatusAsTheTextOfAStatusLineExactlyAsSet) {
    tree_.status->Text(u"[Pixel 7] Connected");
    ui_.Drain();

    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(Status());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    QAccessibleTextInterface* text = status->textInterface();
    ASSERT_NE(text, nullptr);
    // The end offset is exclusive, so 0 to characterCount() covers the whole text.
    EXPECT_EQ(text->text(0, text->characterCount()), "[Pixel 7] Connected");
    EXPECT_EQ(status->text(QAccessible::Name), "[Pixel 7] Connected");
    EXPECT_EQ(Status()->text(), "[Pixel 7] Connected");
}

// `what` becomes part of the test's name, so it must be unique within the suite and use only
// letters and digits. PrintTo makes a failure show it instead of the struct's raw bytes.
struct Direction {
    const char* what;
    Qt::LayoutDirection window;
    friend void PrintTo(const Direction& direction, std::ostream* os) { *os << direction.what; }
};

class AWindowOfEitherDirection : public TheWindowForEveryUser,
                                 public ::testing::WithParamInterface<Direction> {};

// The leftmost and rightmost columns with ink, in a picture of the label.
std::pair<int, int> InkedColumns(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    // The corner pixel stands for the background, so the label must not draw text there.
    const QRgb background = image.pixel(0, 0);
    // Both ends start out of range. A label without ink returns {width, -1}, which fails the
    // left-edge check as well as the right-edge one instead of passing by accident.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_P(AWindowOfEitherDirection, DrawsAnArabicNameInsideTheLineInTheWindowsDirection) {
    const bool rightToLeft = GetParam().window == Qt::RightToLeft;
    window_.setLayoutDirection(GetParam().window);
    const QString text = "[" + QString::fromUtf16(kArabic) + "] Disconnected";
    // utf16() points into `text`, which must therefore stay alive and unchanged during the call.
    tree_.status->Text(reinterpret_cast<const char16_t*>(text.utf16()));
    ui_.Drain();

    QAccessibleTextInterface* drawn =
        QAccessible::queryAccessibleInterface(Status())->textInterface();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->text(0, drawn->characterCount()), text) << "the text stays as set";
    const int open = 0;
    // The Arabic name has 9 UTF-16 units, so "[" is at 0, the name at 1 to 9, "]" at 10, a space
    // at 11 and the "D" of "Disconnected" at 12. These are offsets in the stored text and say
    // nothing about where a character is drawn.
    const int close = static_cast<int>(text.indexOf(']'));
    const int word = static_cast<int>(text.indexOf('D'));
    const QRect openRect = drawn->characterRect(open);
    const QRect closeRect = drawn->characterRect(close);
    const QRect wordRect = drawn->characterRect(word);
    // The first letter stands for the whole name. Its letters run right to left in both windows,
    // but the name as a block lies between the brackets.
    const QRect nameRect = drawn->characterRect(1);
    // In the window's direction: "[", the name, "]", then "Disconnected".
    if (!rightToLeft) {
        // The first strongly directional letter is Arabic. A line that took its direction from its
        // text would run right to left here too and fail these three checks.
        EXPECT_LT(openRect.center().x(), nameRect.center().x());
        EXPECT_LT(nameRect.center().x(), closeRect.center().x());
        EXPECT_LT(closeRect.center().x(), wordRect.center().x());
    } else {
        // Only the order of the parts is mirrored. "Disconnected" itself still reads left to
        // right.
        EXPECT_GT(openRect.center().x(), nameRect.center().x());
        EXPECT_GT(nameRect.center().x(), closeRect.center().x());
        EXPECT_GT(closeRect.center().x(), wordRect.center().x());
    }
    // A point on a character leads back to it, so a reader's pointer finds what it points at.
    for (int offset = 0; offset < drawn->characterCount(); ++offset) {
        const QRect rect = drawn->characterRect(offset);
        // A rectangle this narrow has no point clear of its neighbours' edges, so hit testing
        // there proves nothing.
        if (rect.width() > 1) {
            EXPECT_EQ(drawn->offsetAtPoint(rect.center()), offset) << "offset " << offset;
        }
    }
    // The line starts at the window's start edge, in what is painted too.
    StatusLabel* label = Status();
    ASSERT_NE(label, nullptr);
    // The 8 pixels allow for a small margin at the start edge. In a label 300 wide, right-to-left
    // ink must reach column 293 or beyond.
    const auto [left, right] = InkedColumns(*label);
    if (!rightToLeft)
        EXPECT_LT(left, 8) << "left-aligned in a left-to-right window";
    else
        EXPECT_GT(right, label->width() - 8) << "right-aligned in a right-to-left window";
    Vantorel::Testing::SaveScreenshot(
        window_, std::string("status-line-arabic-") + GetParam().what + ".png");
}

INSTANTIATE_TEST_SUITE_P(Directions, AWindowOfEitherDirection,
                         ::testing::Values(Direction{"LeftToRight", Qt::LeftToRight},
                                           Direction{"RightToLeft", Qt::RightToLeft}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_P(AWindowOfEitherDirection, KeepsTheGapBetweenTheButtonsBetweenThem) {
    // The 12 is the left margin of Close, the side facing Open in a left-to-right window. When the
    // window is mirrored the margin has to change sides with the buttons, or the gap would end up
    // at the outer edge.
    tree_.close->Margin({12, 0, 0, 0});
    window_.setLayoutDirection(GetParam().window);
    ui_.Drain();

    // mapTo gives both buttons window coordinates, so they compare whatever widget is their direct
    // parent.
    const QRect open(ButtonOf(tree_.open)->mapTo(&window_, QPoint()), ButtonOf(tree_.open)->size());
    const QRect close(ButtonOf(tree_.close)->mapTo(&window_, QPoint()),
                      ButtonOf(tree_.close)->size());
    // QRect::right() is the last column inside the rectangle, hence the -1. If Open covers columns
    // 0 to 99 and Close starts at 112, the gap is 112 - 99 - 1 = 12.
    const int gap = GetParam().window == Qt::LeftToRight ? close.left() - open.right() - 1
                                                         : open.left() - close.right() - 1;
    EXPECT_EQ(gap, 12);
}

// ---- Focus and keys ----

TEST_F(TheWindowForEveryUser, MovesTheFocusToTheOtherButtonWhenTheFocusedOneIsDisabled) {
    // Close is enabled before Open is disabled, so there is a button for the focus to go to. The
    // second half keeps the same order the other way round.
    SetEnabled(tree_.close, true);
    ButtonOf(tree_.open)->setFocus();
    SetEnabled(tree_.open, false);
    // focusWidget() is the window's own record of its focused child, so the check does not depend
    // on the window being active.
    EXPECT_EQ(window_.focusWidget(), ButtonOf(tree_.close));

    SetEnabled(tree_.open, true);
    SetEnabled(tree_.close, false);
    EXPECT_EQ(window_.focusWidget(), ButtonOf(tree_.open));
}

TEST_F(TheWindowForEveryUser, KeepsTheFocusWithTheWindowUntilAButtonIsEnabled) {
    // With a row in the list, the test also shows that the focus is not handed to the list while
    // both buttons are disabled.
    AddDevices({kLatin});
    ButtonOf(tree_.open)->setFocus();

    SetEnabled(tree_.open, false);  // as after "Open Connection", with Close still disabled
    EXPECT_EQ(window_.focusWidget(), &window_);

    SetEnabled(tree_.close, true);  // the connection opened
    EXPECT_EQ(window_.focusWidget(), ButtonOf(tree_.close));
    SetEnabled(tree_.open, true);
    EXPECT_EQ(window_.focusWidget(), ButtonOf(tree_.close)) << "a focused button keeps it";
}

TEST_F(TheWindowForEveryUser, LeavesTheFocusWhereTheUserPutIt) {
    AddDevices({kLatin});
    List()->setFocus();
    // The focus is not on Open, so disabling it must move nothing, and enabling Close must not
    // draw the focus away from the list.
    SetEnabled(tree_.open, false);
    SetEnabled(tree_.close, true);
    EXPECT_EQ(window_.focusWidget(), List());
}

struct PressKey {
    const char* what;
    Qt::Key key;
    // The keypad's Enter carries KeypadModifier, so a check for "no modifiers at all" would miss
    // it, while Control with Enter must still be ignored.
    Qt::KeyboardModifiers modifiers;
    friend void PrintTo(const PressKey& key, std::ostream* os) { *os << key.what; }
};

class AFocusedButton : public TheWindowForEveryUser,
                       public ::testing::WithParamInterface<PressKey> {};

TEST_P(AFocusedButton, IsPressedByTheKey) {
    ButtonOf(tree_.open)->setFocus();
    QTest::keyClick(ButtonOf(tree_.open), GetParam().key, GetParam().modifiers);
    ui_.Drain();
    // Exactly one click: a key handled twice, once by the button and once by added key handling,
    // would give 2.
    EXPECT_EQ(clicks_.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, AFocusedButton,
                         ::testing::Values(PressKey{"Enter", Qt::Key_Return, Qt::NoModifier},
                                           PressKey{"KeypadEnter", Qt::Key_Enter,
                                                    Qt::KeypadModifier},
                                           PressKey{"Space", Qt::Key_Space, Qt::NoModifier}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(TheWindowForEveryUser, IgnoresEnterWithAModifierAndOnADisabledButton) {
    QTest::keyClick(ButtonOf(tree_.open), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(ButtonOf(tree_.close), Qt::Key_Return);
    ui_.Drain();
    EXPECT_EQ(clicks_.Count(), 0u);
}

// ---- Names ----

TEST_F(TheWindowForEveryUser, NamesControlsByWhatAPersonReadsAndKeepsXNameAsTheAutomationId) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(List()->objectName(), "DeviceListView");
    EXPECT_EQ(list->text(QAccessible::Name), "") << "an identifier is not a spoken name";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ButtonOf(tree_.open))->text(QAccessible::Name),
              "Open Connection");

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&window_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Vantorel");
}

// The containers (a grid, a stack of buttons) are laid out, not shown: a screen reader finds
// the controls right under the window, with no empty filler between.
TEST_F(TheWindowForEveryUser, ShowsTheControlsRightUnderTheWindow) {
    AddDevices({kLatin});
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&window_);
    ASSERT_NE(window, nullptr);
    // The order is part of the check: this is the sequence in which a screen reader steps through
    // the window.
    const std::vector<QObject*> controls{List(), ButtonOf(tree_.open), ButtonOf(tree_.close),
                                         Status()};
    // Stops the test on a wrong count, so controls[i] stays in range in the loop.
    ASSERT_EQ(window->childCount(), static_cast<int>(controls.size()));
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->object(), controls[i]) << "child " << i;
        // The tree must agree in both directions. A child reached from the window has to name the
        // window as its parent and be found at the same index, even where its widget sits inside a
        // container.
        ASSERT_NE(child->parent(), nullptr);
        EXPECT_EQ(child->parent()->object(), &window_) << "child " << i;
        EXPECT_EQ(window->indexOfChild(child), i);
    }
}

// An icon theme of one icon, made for a test and given up after it.
class AnIconTheme {
  public:
    // Search paths and theme name are process-wide in Qt, so the old values are saved before
    // anything is changed.
    explicit AnIconTheme(const QString& icon)
        : searchPaths_(QIcon::themeSearchPaths()), name_(QIcon::themeName()) {
        const QDir root(folder_.path());
        root.mkpath("one/16x16/devices");
        QFile index(root.filePath("one/index.theme"));
        index.open(QIODevice::WriteOnly);
        // The entry in Directories must match both the section's name and the folder made above.
        // The theme is chosen by its folder, "one", not by the Name in this file.
        index.write(
            "[Icon Theme]\nName=One\nDirectories=16x16/devices\n\n"
            "[16x16/devices]\nSize=16\nType=Fixed\n");
        index.close();
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::darkBlue);
        image.save(root.filePath("one/16x16/devices/" + icon + ".png"));
        QIcon::setThemeSearchPaths({folder_.path()});
        QIcon::setThemeName("one");
    }
    // This body runs before folder_ is destroyed, so Qt is back on the old paths by the time the
    // directory is deleted.
    ~AnIconTheme() {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(name_);
    }

  private:
    QTemporaryDir folder_;
    QStringList searchPaths_;
    QString name_;
};

TEST(AViewWindow, ShowsTheThemeIconItsDesktopEntryNames) {
    // A plain TEST has no fixture to set up the application, which Qt needs before any widget is
    // made.
    Vantorel::Testing::TestApplication();
    // Made before the window, so the theme is in place when the window looks up its icon, and
    // destroyed after it.
    AnIconTheme theme("audio-speakers");
    ViewWindow window;
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().name(), "audio-speakers");
}

// ---- Rows ----

// The height a line of `text` needs in `font`, fallback fonts of other scripts included.
int LineHeight(const QString& text, const QFont& font) {
    // A text layout picks fallback fonts for the characters at hand. The metrics of `font` alone
    // would give the same height for every script.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Rows are whole pixels high, so 17.2 has to count as 18 for the text to fit.
    return static_cast<int>(std::ceil(line.height()));
}

struct Arrival {
    const char* what;
    std::vector<const char16_t*> names;
    friend void PrintTo(const Arrival& arrival, std::ostream* os) { *os << arrival.what; }
};

class RowsInAnyScript : public TheWindowForEveryUser,
                        public ::testing::WithParamInterface<Arrival> {};

// The order matters because a list that took one height from its first row would cut a taller
// script arriving after a Latin name.
TEST_P(RowsInAnyScript, AreEachTallEnoughForTheirOwnTextWhicheverCameFirst) {
    AddDevices(GetParam().names);
    ASSERT_EQ(List()->count(), static_cast<int>(GetParam().names.size()));
    for (int row = 0; row < List()->count(); ++row) {
        const QString text = List()->item(row)->text();
        EXPECT_GE(List()->visualItemRect(List()->item(row)).height(),
                  LineHeight(text, List()->font()))
            << "row " << row << " cuts " << text.toStdString();
    }
}

// Each script comes first once, so each has a turn at setting a shared height, if there were one.
INSTANTIATE_TEST_SUITE_P(
    Orders, RowsInAnyScript,
    ::testing::Values(Arrival{"LatinFirst", {kLatin, kDevanagari, kChinese}},
                      Arrival{"DevanagariFirst", {kDevanagari, kLatin, kChinese}},
                      Arrival{"ChineseFirst", {kChinese, kLatin, kDevanagari}}),
    [](const auto& param) { return std::string(param.param.what); });

class ALongName : public TheWindowForEveryUser, public ::testing::WithParamInterface<bool> {};

TEST_P(ALongName, IsElidedAtTheListsWidthWhetherItCameFirstOrLast) {
    // 30 characters seven times make 210, far wider than the 320 pixel window. The trailing space
    // belongs to the name and counts in the comparisons below.
    const QString name = QString("A phone with a very long name ").repeated(7);
    // Points into `name`, which must not be changed or destroyed while longName is in use.
    const auto* longName = reinterpret_cast<const char16_t*>(name.utf16());
    const bool first = GetParam();
    AddDevices(first ? std::vector{longName, kLatin, kChinese}
                     : std::vector{kLatin, kChinese, longName});
    const int row = first ? 0 : 2;

    EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());
    // A hidden bar could still leave the list scrollable by keys or wheel. A maximum of 0 means
    // there is nothing to scroll to.
    EXPECT_EQ(List()->horizontalScrollBar()->maximum(), 0);
    for (int i = 0; i < List()->count(); ++i)
        EXPECT_LE(List()->visualItemRect(List()->item(i)).right(), List()->viewport()->width())
            << "row " << i << " reaches past the list";
    // The full name stays the row's spoken name and shows as its tool tip.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List());
    // Looks through all accessible children instead of taking the one at `row`, so it does not
    // rely on child indexes matching row numbers.
    bool spoken = false;
    for (int i = 0; i < list->childCount(); ++i)
        spoken = spoken || list->child(i)->text(QAccessible::Name) == name;
    EXPECT_TRUE(spoken);
    const QPoint at = List()->visualItemRect(List()->item(row)).center();
    // Item views take tool tip events on their viewport, in viewport coordinates, the same ones
    // visualItemRect uses. sendEvent delivers at once, so the tip can be read on the next line
    // without a drain.
    QHelpEvent help(QEvent::ToolTip, at, List()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(List()->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), name);
    // The tool tip is shared by the whole application, so it is hidden here and not left for the
    // next test.
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(Orders, ALongName, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "First" : "Last"; });

}  // namespace
