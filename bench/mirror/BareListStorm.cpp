#include "bench/mirror/BareListStorm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

namespace Vantorel::Bench {

namespace {
// DispatcherPump's batch: the app's UI thread returns to Qt's loop after this many posts.
constexpr int kBatch = 64;
}  // namespace

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

BareListStorm::BareListStorm(const std::vector<QString>& names, bool uniformItemSizes)
    : names_(names), list_(new QListWidget) {
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(list_);
    list_->setUniformItemSizes(uniformItemSizes);
    window_.resize(320, 280);
    window_.show();
    Settle();
}

double BareListStorm::Add(int count) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        list_->addItem(names_[static_cast<std::size_t>(i)]);
        if ((i + 1) % kBatch == 0)
            QCoreApplication::processEvents();
    }
    Settle();
    return static_cast<double>(timer.nsecsElapsed());
}

double BareListStorm::Remove(int count) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        delete list_->takeItem(0);
        if ((i + 1) % kBatch == 0)
            QCoreApplication::processEvents();
    }
    Settle();
    return static_cast<double>(timer.nsecsElapsed());
}

}  // namespace Vantorel::Bench
