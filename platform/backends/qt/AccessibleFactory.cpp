#include "platform/backends/qt/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/backends/qt/StatusLabel.h"
#include "platform/backends/qt/StatusLabelAccessible.h"
#include "platform/backends/qt/ViewWindow.h"

namespace Backends::Widgets {

namespace {
// The classes here have no meta-object of their own, so Qt asks by their base class's name;
// the widget itself says which it is.
QAccessibleInterface* BackendAccessible(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<StatusLabel*>(object))
        return new StatusLabelAccessible(label);
    if (auto* window = dynamic_cast<ViewWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}
}  // namespace

void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&BackendAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace Backends::Widgets
