#pragma once

class QThreadPool;

namespace netrel {

// The threads of the windows' long computations (importance, estimates, layouts, exact values).
// Never Qt's global pool: Qt paints on that pool in parallel, and the window's thread waits for
// its painting there; long tasks holding it would stop the window's repainting until they end.
QThreadPool* LongWorkPool();

}  // namespace netrel
