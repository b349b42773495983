#pragma once

#include <QObject>

#include "PairWorker.h"

namespace netrel::ui {

// The exact values of the pairs within the exact method's limits that take too long for the
// window's own thread, made on a worker thread one at a time (see PairWorker).
class PairExactValues : public PairWorker<long double> {
  public:
    explicit PairExactValues(QObject* parent = nullptr);
};

}  // namespace netrel::ui
