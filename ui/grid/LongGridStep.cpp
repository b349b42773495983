/*
 * Runs a grid command directly or as a runner's step, publishing that step's Progress in current_
 * for report().
 */
#include "LongGridStep.h"

#include <utility>

namespace netrel::ui {

void LongGridStep::run(const Runner& runner, const QString& label, std::size_t cells,
                       const std::function<void()>& command) {
    if (!runner || cells <= kLargeCells || current_ != nullptr) {
        command();
        return;
    }
    runner(label, [&command](Progress& progress) {
        current_ = &progress;
        try {
            command();
        } catch (...) {
            // A pointer left behind would make later large commands run directly.
            current_ = nullptr;
            throw;
        }
        current_ = nullptr;
    });
}

}  // namespace netrel::ui
