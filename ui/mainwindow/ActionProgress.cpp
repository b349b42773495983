/*
 * Turns the reports of a running computation into a moving dialog, and a cancel into an exception
 * that unwinds the computation. Construction starts the clock and puts the action on top of a
 * chain linked through outer_; destruction takes it off, so nested actions must end in reverse
 * order. advance() checks for a cancel first, then, when an update is due, moves the bar and runs
 * the event loop, while an application-wide filter drops input meant for other windows.
 */
#include "ActionProgress.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace netrel::ui {
namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ToolTip:
            return true;
        default:
            return false;
    }
}

// Keeps every input away from all but the dialog, as a modal dialog would, while letting the
// window's close button through.
class InputBlock : public QObject {
  public:
    explicit InputBlock(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsInput(event->type()) || isOfDialog(watched))
            return false;
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();  // no shortcut fires either
        return true;
    }

  private:
    bool isOfDialog(QObject* object) const {
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget == dialog_ || dialog_->isAncestorOf(widget);
        // Input reaches the native window before its widgets, so the dialog's window handle has to
        // pass as well.
        return object == dialog_->windowHandle();
    }

    QWidget* dialog_;
};

}  // namespace

ActionProgress::ActionProgress(QWidget* window, QString label, bool cancellable)
    : window_(window), label_(std::move(label)), cancellable_(cancellable), outer_(running_) {
    started_.start();
    running_ = this;
}

ActionProgress::~ActionProgress() {
    running_ = outer_;
    inputBlock_.reset();
    // show() pushed the arrow cursor, so it is popped only if a dialog was made.
    if (dialog_) {
        dialog_->hide();
        QGuiApplication::restoreOverrideCursor();
    }
}

// Outer actions are asked too: a cancellable one stops at its own next report even if the inner
// one had to run to its end.
void ActionProgress::cancelRunning() {
    for (ActionProgress* action = running_; action; action = action->outer_)
        action->cancelAsked_ = true;
}

QProgressDialog* ActionProgress::shownDialog() {
    for (ActionProgress* action = running_; action; action = action->outer_) {
        if (action->dialog_ && action->dialog_->isVisible())
            return action->dialog_.get();
    }
    return nullptr;
}

void ActionProgress::beginStep(int index, int count) {
    // beginStep(1, 4) gives width and start 0.25, so a half-done step sets the bar to (0.25 +
    // 0.125) * 1000 = 375. A count of 0 is taken as 1.
    stepWidth_ = 1.0 / std::max(count, 1);
    stepStart_ = index * stepWidth_;
}

void ActionProgress::show() {
    dialog_ = std::make_unique<QProgressDialog>(label_, tr("Отмена"), 0, kSteps, window_);
    dialog_->setWindowTitle(window_->windowTitle());
    if (!cancellable_)
        dialog_->setCancelButton(nullptr);
    dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);  // above the window, which stays on top
    // Reaching kSteps would otherwise reset and hide the dialog while the action still runs.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    // The wait cursor of the action is not meant for the dialog's button.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    inputBlock_ = std::make_unique<InputBlock>(dialog_.get());
    dialog_->show();
}

void ActionProgress::advance(std::int64_t done, std::int64_t total) {
    if (cancelAsked_ && cancellable_)
        throw Cancelled();
    if (!dialog_) {
        if (started_.elapsed() < timing.showAfterMs)
            return;
        show();
    } else if (lastUpdate_.isValid() && lastUpdate_.elapsed() < timing.updateEveryMs) {
        return;
    }
    lastUpdate_.start();
    // A total of 0 leaves the bar at the start of the step.
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0;
    dialog_->setValue(static_cast<int>((stepStart_ + stepWidth_ * fraction) * kSteps));
    // A click on the cancel button or a close of the window is delivered in here, so both are
    // checked again right after.
    QApplication::processEvents();
    if (dialog_->wasCanceled() || (cancelAsked_ && cancellable_))
        throw Cancelled();
}

}  // namespace netrel::ui
