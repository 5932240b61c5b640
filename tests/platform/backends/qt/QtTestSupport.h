#pragma once

// For the Qt backend's tests: one QApplication on Qt's offscreen platform for the whole test
// program, the test thread as the UI thread, and a small element tree like the app's page (a
// grid with a device list whose rows are a StackPanel holding a TextBlock, two buttons and a
// status line).

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/foundation/ObservableVector.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/DataTemplate.h"
#include "platform/ui/xaml/Window.h"
#include "platform/ui/xaml/controls/Button.h"
#include "platform/ui/xaml/controls/Grid.h"
#include "platform/ui/xaml/controls/Selector.h"
#include "platform/ui/xaml/controls/StackPanel.h"
#include "platform/ui/xaml/controls/TextBlock.h"

namespace Vantorel::Testing {

// The process's QApplication, made on first use on the offscreen platform (unless
// QT_QPA_PLATFORM names another). It lives until the process ends.
inline QApplication& TestApplication() {
    static QApplication* application = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qt_tests";
        static char* argv[] = {name, nullptr};
        auto* app = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return app;
    }();
    return *application;
}

// Saves a picture of `widget` as `name` among the test run's artefacts (VANTOREL_ARTIFACT_DIR,
// else artifacts/ in the working directory), prints its path and gives it; empty on failure.
inline std::filesystem::path SaveScreenshot(QWidget& widget, const std::string& name) {
    const char* dir = std::getenv("VANTOREL_ARTIFACT_DIR");
    const auto folder = std::filesystem::absolute(dir ? dir : "artifacts");
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    if (!widget.grab().save(QString::fromStdString(path.string()), "PNG"))
        return {};
    std::cout << "screenshot: " << path.string() << std::endl;
    ::testing::Test::RecordProperty("screenshot", path.string());
    return path;
}

using Item = Windows::Foundation::IStringValue;
using Items = Windows::Foundation::Collections::IObservableVector<Item>;

inline Windows::Foundation::Ref<Item> MakeItem(const char16_t* name) {
    return Windows::Foundation::make<Item>(name);
}

// A row of the list: a StackPanel holding one TextBlock that shows the item's string.
inline Windows::Foundation::Ref<Windows::UI::Xaml::DataTemplate> MakeRowTemplate() {
    using namespace Windows::UI::Xaml;
    using namespace Windows::UI::Xaml::Controls;
    using Windows::Foundation::make;
    using Windows::Foundation::Ref;
    auto rowTemplate = make<DataTemplate>();
    rowTemplate->SetFactory([]() -> Ref<FrameworkElement> {
        auto root = make<StackPanel>();
        auto text = make<TextBlock>();
        root->AppendChild(text);
        root->DataContextChanged(
            [text](const Ref<FrameworkElement>&, const Ref<DataContextChangedEventArgs>& e) {
                text->Text(Windows::Foundation::unbox_string(e->NewValue()).value_or(u""));
            });
        return root;
    });
    return rowTemplate;
}

struct PageTree {
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Grid> grid;
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::ListView> list;
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::StackPanel> buttons;
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Button> open;
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::Button> close;
    Windows::Foundation::Ref<Windows::UI::Xaml::Controls::TextBlock> status;
    Windows::Foundation::Ref<Items> items;
};

// Rows: the list (Star), the buttons side by side (Auto), the status line (Auto).
inline PageTree MakePageTree() {
    using namespace Windows::UI::Xaml;
    using namespace Windows::UI::Xaml::Controls;
    using Windows::Foundation::make;
    PageTree tree;
    tree.grid = make<Grid>();
    tree.grid->RowDefinitions(
        {{1, GridUnitType::Star}, {0, GridUnitType::Auto}, {0, GridUnitType::Auto}});
    tree.items = Windows::Foundation::Collections::single_threaded_observable_vector<Item>();
    tree.list = make<ListView>();
    tree.list->Name(u"DeviceListView");
    tree.list->ItemTemplate(MakeRowTemplate());
    tree.list->ItemsSource(tree.items);
    tree.list->GridPlacement(0, 0);
    tree.buttons = make<StackPanel>();
    tree.buttons->Orientation(Orientation::Horizontal);
    tree.buttons->GridPlacement(1, 0);
    tree.open = make<Button>();
    tree.open->Content(Windows::Foundation::box_value(u"Open Connection"));
    tree.close = make<Button>();
    tree.close->Content(Windows::Foundation::box_value(u"Close Connection"));
    tree.close->IsEnabled(false);
    tree.buttons->AppendChild(tree.open);
    tree.buttons->AppendChild(tree.close);
    tree.status = make<TextBlock>();
    tree.status->Text(u"Select a device.");
    tree.status->Margin({4, 4, 4, 4});
    tree.status->GridPlacement(2, 0);
    tree.grid->AppendChild(tree.list);
    tree.grid->AppendChild(tree.buttons);
    tree.grid->AppendChild(tree.status);
    return tree;
}

// The test thread as a UI thread with a current window, for one test.
class UiThreadScope {
  public:
    UiThreadScope()
        : dispatcher_(Windows::UI::Core::CoreDispatcher::CreateForCurrentThread()),
          window_(Windows::Foundation::make<Windows::UI::Xaml::Window>()) {
        TestApplication();
        Windows::UI::Xaml::Window::SetCurrent(window_);
    }
    ~UiThreadScope() {
        dispatcher_->Shutdown();
        Windows::UI::Xaml::Window::SetCurrent(nullptr);
        Windows::UI::Core::CoreDispatcher::ClearForCurrentThread();
    }
    UiThreadScope(const UiThreadScope&) = delete;
    UiThreadScope& operator=(const UiThreadScope&) = delete;

    // Runs Qt's pending events and the dispatcher's queue until both are done.
    void Drain() {
        do {
            QCoreApplication::processEvents();
            dispatcher_->RunUntilIdle();
            QCoreApplication::processEvents();
        } while (!dispatcher_->IsIdle());
    }

    Windows::UI::Core::CoreDispatcher& Dispatcher() const { return *dispatcher_; }
    Windows::UI::Xaml::Window& CurrentWindow() const { return *window_; }

  private:
    Windows::Foundation::Ref<Windows::UI::Core::CoreDispatcher> dispatcher_;
    Windows::Foundation::Ref<Windows::UI::Xaml::Window> window_;
};

}  // namespace Vantorel::Testing
