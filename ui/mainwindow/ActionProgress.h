#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>
#include <memory>

#include "Progress.h"

class QWidget;

namespace netrel::ui {

// When the progress dialog appears and how often it moves.
struct ProgressTiming {
    int showAfterMs = 300;
    int updateEveryMs = 50;
};

// The progress of one window action. Quiet while the action is short; once it has run for
// 0.3 s a progress dialog appears over the window (caption the window's title, the action's
// label, an "Отмена" button) and from then on each report, at most every 50 ms, moves the bar
// and lets the window repaint. While it is shown every input but the dialog's own is kept away,
// so the actions stay one at a time; the window is not blocked as by a modal dialog, though, so
// that its close button still reaches it (a modal dialog would have the close ignored). After
// "Отмена", or cancelRunning(), the next report throws Cancelled, which ends the computation as
// an error at that point would.
//
// Reports come from the computation on the window's thread, so the grid is painted only between
// two of its rows, never while another thread touches it: the helper threads of a computation
// work on the graph's matrices alone.
class ActionProgress : public Progress {
    Q_DECLARE_TR_FUNCTIONS(ActionProgress)

  public:
    static constexpr int kSteps = 1000;

    // When the dialog appears and how often it moves; tests shorten both.
    static inline ProgressTiming timing;

    // A step that cannot stop half way has no "Отмена" (cancellable false).
    ActionProgress(QWidget* window, QString label, bool cancellable = true);
    ~ActionProgress() override;

    // The action's computation runs in `count` steps; the reports that follow belong to step
    // `index` (from 0).
    void beginStep(int index, int count);

    void advance(std::int64_t done, std::int64_t total) override;

    // Whether an action is under way.
    static bool isRunning() { return running_ != nullptr; }
    // Asks the action under way to stop at its next report, as "Отмена" does; a step without
    // "Отмена" runs to its end.
    static void cancelRunning();
    // The dialog of the action under way, once shown.
    static QProgressDialog* shownDialog();

  private:
    void show();

    QWidget* window_;
    QString label_;
    bool cancellable_;
    QElapsedTimer started_;
    QElapsedTimer lastUpdate_;
    std::unique_ptr<QProgressDialog> dialog_;
    double stepStart_ = 0;
    double stepWidth_ = 1;
    static inline ActionProgress* running_ = nullptr;
    ActionProgress* outer_;  // an action this one runs within
    bool cancelAsked_ = false;
    // Declared last, so that it goes before the dialog it watches.
    std::unique_ptr<QObject> inputBlock_;
};

}  // namespace netrel::ui
