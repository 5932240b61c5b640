// The app itself in the Qt window, its devices simulated: what the page shows reaches the
// widgets, and a person's selection and clicks reach the page. The steps run inside Qt's loop,
// on the UI thread, and drain the device thread and the UI thread between them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/Package.h"
#include "app/Start.h"
#include "platform/backends/qt/ListViewWidget.h"
#include "platform/backends/qt/QtUi.h"
#include "platform/backends/qt/WidgetMirror.h"
#include "platform/foundation/Cast.h"
#include "platform/ui/xaml/UiBackend.h"
#include "tests/platform/backends/qt/QtTestSupport.h"
#include "tests/support/DrainAll.h"
#include "tests/support/FindNamed.h"
#include "tests/support/InstalledSimulatedBackend.h"

namespace {

using Backends::Widgets::ListViewWidget;
using Backends::Widgets::QtUi;
using Vantorel::Testing::FindNamed;
using Windows::Foundation::Ref;
using OpenStatus = Backends::Simulated::SimulatedDeviceBackend::OpenStatus;

class TheAppInAQtWindow : public ::testing::Test {
  protected:
    TheAppInAQtWindow() {
        Vantorel::Testing::TestApplication();
        Vantorel::RegisterPackageResources();
        Windows::UI::Xaml::InstallUiBackend(qt_);
    }
    ~TheAppInAQtWindow() override { Windows::UI::Xaml::InstallUiBackend(nullptr); }

    // Runs the program; `steps` runs on the UI thread once Qt's loop runs, and closes the
    // window at its end.
    void RunProgram(std::function<void()> steps) {
        bool ran = false;
        QMetaObject::invokeMethod(
            qApp,
            [this, &ran, steps = std::move(steps)] {
                Drain();
                steps();
                ran = true;
                qt_->WindowWidget()->close();
            },
            Qt::QueuedConnection);
        char name[] = "vantorel";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(Vantorel::RunProgram(1, argv), 0);
        EXPECT_TRUE(ran) << "the steps ran inside the program's loop";
    }

    void Drain() {
        auto dispatcher = Windows::UI::Core::CoreDispatcher::ForCurrentThread();
        Vantorel::Testing::DrainAll(*devices_, [&] {
            do {
                QCoreApplication::processEvents();
                dispatcher->RunUntilIdle();
            } while (!dispatcher->IsIdle());
        });
    }

    template <class W>
    W* Widget(const char16_t* name) {
        auto element = FindNamed(Windows::UI::Xaml::Window::Current()->Content(), name);
        EXPECT_NE(element, nullptr)
            << "no element named " << QString::fromUtf16(name).toStdString();
        return element ? dynamic_cast<W*>(qt_->Mirror().WidgetOf(*element)) : nullptr;
    }
    ListViewWidget* List() { return Widget<ListViewWidget>(u"DeviceListView"); }
    QPushButton* Open() { return Widget<QPushButton>(u"OpenAudioPlaybackConnectionButtonButton"); }
    QPushButton* Close() {
        return Widget<QPushButton>(u"CloseAudioPlaybackConnectionButtonButton");
    }
    std::string Status() { return Widget<QLabel>(u"ConnectionState")->text().toStdString(); }

    void Click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        Drain();
    }
    void ClickRow(int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(List()->item(row)).center());
        Drain();
    }

    std::shared_ptr<QtUi> qt_ = std::make_shared<QtUi>();
    Vantorel::Testing::InstalledSimulatedBackend devices_;
};

TEST_F(TheAppInAQtWindow, ShowsTheDevicesAndOpensAndClosesTheSelectedOne) {
    devices_->AddDevice(u"phone", u"Tom & Jerry");
    devices_->AddDevice(u"tablet", u"<b>Tablet</b>");
    RunProgram([&] {
        ASSERT_EQ(List()->count(), 2);
        EXPECT_EQ(List()->item(0)->text(), "Tom & Jerry");
        EXPECT_EQ(List()->item(1)->text(), "<b>Tablet</b>");
        EXPECT_EQ(qt_->WindowWidget()->size(), QSize(320, 280));
        EXPECT_EQ(qt_->WindowWidget()->minimumSize(), QSize(320, 280));

        ClickRow(0);
        EXPECT_EQ(Status(), "[Tom & Jerry] Disconnected");
        EXPECT_TRUE(Open()->isEnabled());
        EXPECT_FALSE(Close()->isEnabled());

        Click(Open());
        EXPECT_EQ(Open()->text(), "Connecting...");
        EXPECT_FALSE(Open()->isEnabled());
        EXPECT_EQ(Status(), "[Tom & Jerry] Connecting...");

        devices_->CompleteStart(u"phone");
        Drain();
        devices_->CompleteOpen(u"phone", OpenStatus::Success);
        Drain();
        EXPECT_EQ(Open()->text(), "Open Connection");
        EXPECT_FALSE(Open()->isEnabled());
        EXPECT_TRUE(Close()->isEnabled());
        EXPECT_EQ(Status(), "[Tom & Jerry] Connected");
        EXPECT_FALSE(
            Vantorel::Testing::SaveScreenshot(*qt_->WindowWidget(), "app-window.png").empty());

        Click(Close());
        EXPECT_EQ(Status(), "[Tom & Jerry] Disconnected");
        EXPECT_TRUE(Open()->isEnabled());
    });
}

// The page's frame, page, grid and stack of buttons are laid out, not shown: a screen reader
// finds the controls right under the window, in the page's order, and the window lays them out
// as the page says.
TEST_F(TheAppInAQtWindow, ShowsThePagesControlsRightUnderTheWindowInThePagesLayout) {
    devices_->AddDevice(u"phone", u"Phone");
    RunProgram([&] {
        QWidget* window = qt_->WindowWidget();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(shown, nullptr);
        const std::vector<QWidget*> controls{List(), Open(), Close(),
                                             Widget<QLabel>(u"ConnectionState")};
        ASSERT_EQ(shown->childCount(), static_cast<int>(controls.size()));
        for (int i = 0; i < shown->childCount(); ++i) {
            EXPECT_EQ(shown->child(i)->object(), controls[i]) << "child " << i;
            EXPECT_EQ(shown->child(i)->parent()->object(), window) << "child " << i;
        }
        EXPECT_EQ(window->findChildren<QWidget*>().size(),
                  4 + List()->findChildren<QWidget*>().size())
            << "no widget but the controls and the list's own parts";

        // The list fills the window inside the grid's 12 px margin; the buttons are a row 12 px
        // below it, 12 px apart; the status line is 12 px below them.
        const auto at = [window](QWidget* widget) {
            return QRect(widget->mapTo(window, QPoint()), widget->size());
        };
        const QRect list = at(List()), open = at(Open()), close = at(Close()),
                    status = at(controls[3]);
        EXPECT_EQ(list.topLeft(), QPoint(12, 12));
        EXPECT_EQ(list.right(), window->width() - 13);
        EXPECT_EQ(open.top(), list.bottom() + 1 + 12);
        EXPECT_EQ(open.left(), 12);
        EXPECT_EQ(close.top(), open.top());
        EXPECT_EQ(close.left(), open.right() + 1 + 12);
        EXPECT_EQ(status.top(), open.bottom() + 1 + 12);
        EXPECT_EQ(status.left(), 12);
        EXPECT_EQ(status.bottom(), window->height() - 13);
    });
}

TEST_F(TheAppInAQtWindow, ForgetsTheSelectionWhenTheSelectedDeviceGoes) {
    devices_->AddDevice(u"phone", u"Phone");
    devices_->AddDevice(u"tablet", u"Tablet");
    RunProgram([&] {
        ClickRow(1);
        ASSERT_EQ(List()->SelectedRow(), 1);

        devices_->RemoveDevice(u"tablet");
        Drain();

        ASSERT_EQ(List()->count(), 1);
        EXPECT_EQ(List()->item(0)->text(), "Phone");
        EXPECT_EQ(List()->SelectedRow(), -1);
    });
}

TEST_F(TheAppInAQtWindow, EndsWithStatusZeroWhileTheDeviceThreadStillReports) {
    devices_->AddDevice(u"phone", u"Phone");
    RunProgram([&] {
        // Reports still on their way when the window closes are dropped harmlessly.
        for (int i = 0; i < 20; ++i)
            devices_->AddDevice(u"more", u"More");
    });
}

}  // namespace
