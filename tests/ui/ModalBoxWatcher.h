#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace netrel::ui::testing {

// What an error box showed.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool aboveParent = false;
};

// Watches for modal message boxes while a test drives the window: records each one and presses
// its "OK", so that no box blocks the test.
class ModalBoxWatcher : public QObject {
  public:
    ModalBoxWatcher() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { closeActiveBox(); });
        timer_.start();
    }

    const std::vector<SeenBox>& boxes() const { return boxes_; }
    // How often to look for a box; a test that meets thousands of boxes looks more often.
    void lookEvery(int milliseconds) { timer_.setInterval(milliseconds); }
    void clear() { boxes_.clear(); }
    // A box with a button of this text gets that button pressed rather than "OK" or a reject.
    void answerWith(const QString& button) { answer_ = button; }

  private:
    void closeActiveBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen{box->windowTitle(),
                     box->text(),
                     box->icon(),
                     {},
                     box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        boxes_.push_back(seen);
        for (QAbstractButton* button : box->buttons()) {
            if (!answer_.isEmpty() && button->text() == answer_) {
                button->click();
                return;
            }
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    QTimer timer_;
    std::vector<SeenBox> boxes_;
    QString answer_;
};

}  // namespace netrel::ui::testing
