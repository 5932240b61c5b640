#pragma once

// The baseline: a bare QListWidget in a window of the app's size, given one item per device
// and losing the oldest per removal, with Qt's events handled between batches of the size the
// app's dispatcher pump runs.

#include <QListWidget>
#include <QString>
#include <QWidget>
#include <vector>

#include "bench/mirror/Storm.h"

namespace Vantorel::Bench {

class BareListStorm final : public Storm {
  public:
    // `names` outlive the storm; `uniformItemSizes` as the app's list has it.
    BareListStorm(const std::vector<QString>& names, bool uniformItemSizes);

    double Add(int count) override;
    double Remove(int count) override;
    int Shown() const override { return list_->count(); }

  private:
    const std::vector<QString>& names_;
    QWidget window_;
    QListWidget* list_;
};

}  // namespace Vantorel::Bench
