#pragma once

#include <QString>
#include <cstddef>
#include <functional>

#include "Progress.h"

namespace netrel::ui {

// A grid command on a large block (a paste, a clear, an undo or a redo of a million cells, with
// symmetric entry twice that) takes seconds. It runs under the window's progress dialog of long
// actions, and the loops over its cells report to it, so that the dialog appears and the window
// paints meanwhile. The dialog offers no "Отмена": a step half written could not be undone.
class LongGridStep {
  public:
    // Runs a step under the window's progress dialog with the label.
    using Runner =
        std::function<void(const QString& label, const std::function<void(Progress&)>& step)>;

    // Blocks of more cells than this run under the runner; smaller ones directly.
    static constexpr std::size_t kLargeCells = 20000;

    // Runs the command, under the runner when it writes more than kLargeCells cells and no
    // step is under way already (an undo within a paste, say).
    static void run(const Runner& runner, const QString& label, std::size_t cells,
                    const std::function<void()>& command);

    // The loops of a step report `done` of `total` cells; cheap when no step is under way.
    static void report(std::size_t done, std::size_t total) {
        if (current_ != nullptr && done % kReportEvery == 0)
            current_->advance(static_cast<std::int64_t>(done), static_cast<std::int64_t>(total));
    }

  private:
    static constexpr std::size_t kReportEvery = 4096;
    // The dialog is modal: one step at a time, on the window's thread.
    static inline Progress* current_ = nullptr;
};

}  // namespace netrel::ui
