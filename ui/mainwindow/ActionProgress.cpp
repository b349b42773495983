#include "ActionProgress.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>

namespace netrel::ui {

ActionProgress::ActionProgress(QWidget* window, QString label, bool cancellable)
    : window_(window), label_(std::move(label)), cancellable_(cancellable) {
    started_.start();
}

ActionProgress::~ActionProgress() {
    if (dialog_) {
        dialog_->hide();
        QGuiApplication::restoreOverrideCursor();
    }
}

void ActionProgress::beginStep(int index, int count) {
    stepWidth_ = 1.0 / std::max(count, 1);
    stepStart_ = index * stepWidth_;
}

void ActionProgress::show() {
    dialog_ = std::make_unique<QProgressDialog>(label_, tr("Отмена"), 0, kSteps, window_);
    dialog_->setWindowTitle(window_->windowTitle());
    if (!cancellable_)
        dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);  // above the window, which stays on top
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    // The wait cursor of the action is not meant for the dialog's button.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    dialog_->show();
}

void ActionProgress::advance(std::int64_t done, std::int64_t total) {
    if (!dialog_) {
        if (started_.elapsed() < timing.showAfterMs)
            return;
        show();
    } else if (lastUpdate_.isValid() && lastUpdate_.elapsed() < timing.updateEveryMs) {
        return;
    }
    lastUpdate_.start();
    const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0;
    dialog_->setValue(static_cast<int>((stepStart_ + stepWidth_ * fraction) * kSteps));
    QApplication::processEvents();
    if (dialog_->wasCanceled())
        throw Cancelled();
}

}  // namespace netrel::ui
