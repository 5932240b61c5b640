/*
 * Ties the application object, the window, the widget mirror and the dispatcher pump to one run of
 * Qt's event loop. Run sets them up around `start` and blocks in the loop; ShowWindow fills the
 * window from the mirror, and closing that window quits the loop. TearDown is the common way out
 * for a normal end, an exception and the destructor.
 */
#include "platform/backends/qt/QtUi.h"

#include <QApplication>
#include <QEventLoop>

#include "platform/backends/qt/DispatcherPump.h"
#include "platform/backends/qt/DisplayCheck.h"
#include "platform/backends/qt/ViewWindow.h"
#include "platform/backends/qt/WidgetMirror.h"
#include "platform/foundation/Error.h"
#include "platform/ui/core/CoreDispatcher.h"
#include "platform/ui/xaml/ElementObserver.h"
#include "platform/ui/xaml/Window.h"

namespace Backends::Widgets {

using Windows::UI::Core::CoreDispatcher;

QtUi::QtUi(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)), mirror_(std::make_unique<WidgetMirror>()) {
    if (arguments_.empty())
        arguments_.emplace_back("vantorel");
    // These pointers lead into the strings of arguments_, which must not be changed in number
    // afterwards; that is why the fallback name is added first.
    for (auto& argument : arguments_)
        argv_.push_back(argument.data());
    // The closing null is not counted in argc_, as with main's own arguments.
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(arguments_.size());
}

QtUi::~QtUi() {
    TearDown();
}

void QtUi::OpenDisplay() {
    EnsureApplication();
}

void QtUi::EnsureApplication() {
    // An application that exists already is used but not owned: application_ stays null, and
    // TearDown leaves it alone.
    if (QCoreApplication::instance())
        return;
    if (const std::string missing = MissingDisplay(argc_, argv_.data()); !missing.empty())
        Windows::Foundation::ThrowError(Windows::Foundation::HResults::E_FAIL, missing);
    // QApplication goes on using argc and argv while it lives, so both are members and not locals.
    application_ = CreateApplicationOrExit(argc_, argv_.data());
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
    QApplication::setDesktopFileName(QStringLiteral("vantorel"));
}

void QtUi::Run(const std::function<void()>& start, const std::function<void()>& stop) {
    EnsureApplication();
    // Closing the window ends the loop below; Qt must not quit on its own as well.
    QApplication::setQuitOnLastWindowClosed(false);
    Windows::UI::Xaml::SetElementObserver(mirror_.get());
    try {
        start();
        auto dispatcher = CoreDispatcher::ForCurrentThread();
        if (!dispatcher)
            Windows::Foundation::ThrowError(Windows::Foundation::HResults::E_UNEXPECTED,
                                            "The UI thread has no dispatcher.");
        pump_ = std::make_unique<DispatcherPump>(dispatcher);
        pump_->OnBatch([mirror = mirror_.get()] { mirror->BeginBatch(); },
                       [mirror = mirror_.get()] { mirror->EndBatch(); });
        pump_->Attach();

        QEventLoop loop;
        // The handler refers to the local loop, so it must be cleared before the loop goes out of
        // scope.
        quitLoop_ = [&loop] { loop.quit(); };
        loop.exec();
        quitLoop_ = nullptr;
    } catch (...) {
        // The loop is already destroyed when its exception arrives here; clearing the handler
        // first keeps a window closed during TearDown from calling it.
        quitLoop_ = nullptr;
        TearDown();
        throw;
    }
    TearDown();
    stop();
}

// The pump goes first because its batch handlers hold a bare pointer to the mirror, and the
// application goes last because widgets must not outlive it. After Run, the destructor comes
// through here again.
void QtUi::TearDown() {
    pump_.reset();
    // An observer that someone else has installed since stays in place.
    if (Windows::UI::Xaml::GetElementObserver() == mirror_.get())
        Windows::UI::Xaml::SetElementObserver(nullptr);
    if (mirror_)
        mirror_->SetRoot(nullptr);
    window_.reset();
    application_.reset();
}

void QtUi::ShowWindow(Windows::UI::Xaml::Window& window) {
    EnsureApplication();
    // Later calls reuse the window and only replace its content.
    if (!window_) {
        window_ = std::make_unique<ViewWindow>();
        window_->OnClose([this] {
            if (quitLoop_)
                quitLoop_();
        });
    }
    Windows::UI::Xaml::SetElementObserver(mirror_.get());
    window_->SetContent(mirror_->SetRoot(window.Content()));
    window_->Activate();
}

QWidget* QtUi::WindowWidget() const {
    return window_.get();
}

}  // namespace Backends::Widgets
