#include "LongWork.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace netrel {

QThreadPool* LongWorkPool() {
    // Enough threads that a short task (a layout, a cost check) need not wait for the long ones
    // of the same windows; each long task draws on its own threads besides.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
        made->setObjectName("netrel long work");
        return made;
    }();
    return pool;
}

}  // namespace netrel
