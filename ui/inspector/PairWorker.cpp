/*
 * Sets up the 100 ms tick that repeats changed; the template starts it.
 */
#include "PairWorker.h"

namespace netrel::ui {

PairWorkerSignals::PairWorkerSignals(QObject* parent) : QObject(parent) {
    ticker_.setInterval(100);
    connect(&ticker_, &QTimer::timeout, this, &PairWorkerSignals::changed);
}

}  // namespace netrel::ui
