/*
 * Hosts one content layout in a column without margins and applies the application view's
 * preferences when activated. Activate() sets the minimum size before anything is shown, then uses
 * the launch preferences the first time and a plain show afterwards. The content belongs to
 * someone else and is tracked by a QPointer, so it reads as null once its owner deletes it.
 */
#include "platform/backends/qt/ViewWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QVBoxLayout>
#include <cmath>

#include "platform/backends/qt/AccessibleFactory.h"
#include "platform/ui/view_management/ApplicationView.h"

namespace Backends::Widgets {

using Windows::Foundation::Size;
using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::ViewManagement::ApplicationViewWindowingMode;

namespace {
bool IsPositive(Size size) {
    return size.Width > 0 && size.Height > 0;
}

// Rounds to the nearest pixel, halves away from zero: 320.5 becomes 321.
QSize ToQSize(Size size) {
    return {static_cast<int>(std::lround(size.Width)), static_cast<int>(std::lround(size.Height))};
}
}  // namespace

ViewWindow::ViewWindow() {
    InstallAccessibleFactory();
    setWindowTitle(QStringLiteral("Vantorel"));
    setAccessibleName(QStringLiteral("Vantorel"));
    // The icon the program's desktop entry names.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("audio-speakers")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void ViewWindow::SetContent(QLayout* content) {
    if (content == content_)
        return;
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (content_) {
        column->removeItem(content_);
        // Without a parent the layout can be added elsewhere and is not deleted along with this
        // window.
        content_->setParent(nullptr);
    }
    content_ = content;
    if (content_)
        column->addLayout(content_);
}

void ViewWindow::Activate() {
    // Must precede the launch preferences, which read minimumSize().
    ApplyMinimumSize();
    if (!shown_) {
        shown_ = true;
        ApplyLaunchPreferences();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void ViewWindow::ApplyLaunchPreferences() {
    switch (ApplicationView::PreferredLaunchWindowingMode()) {
        case ApplicationViewWindowingMode::PreferredLaunchViewSize:
            // A preferred 300 x 200 with a minimum of 400 x 150 opens at 400 x 200. Unless both
            // sides are positive, the size is left alone.
            if (const Size size = ApplicationView::PreferredLaunchViewSize(); IsPositive(size))
                resize(ToQSize(size).expandedTo(minimumSize()));
            show();
            break;
        case ApplicationViewWindowingMode::FullScreen:
            showFullScreen();
            break;
        case ApplicationViewWindowingMode::Maximized:
            showMaximized();
            break;
        case ApplicationViewWindowingMode::Auto:
        case ApplicationViewWindowingMode::CompactOverlay:
            show();
            break;
    }
}

void ViewWindow::ApplyMinimumSize() {
    const Size minSize = ApplicationView::GetForCurrentView()->PreferredMinSize();
    // A preference without two positive sides leaves the earlier minimum in force.
    if (IsPositive(minSize))
        setMinimumSize(ToQSize(minSize));
}

void ViewWindow::closeEvent(QCloseEvent* event) {
    // The handler gets no event, so it cannot refuse the close.
    event->accept();
    if (onClose_)
        onClose_();
}

}  // namespace Backends::Widgets
