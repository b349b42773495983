/*
 * Adds key handling to existing widgets without subclassing them. Enter and Alt keys are caught by
 * event filters that see a key press before the watched widget does, while Escape goes through a
 * shortcut on the panel.
 */
#include "KeyboardConventions.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

namespace netrel::ui {
namespace {

QKeyEvent* KeyPress(QEvent* event) {
    return event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
}

class EnterPresses : public QObject {
  public:
    // The watched object is the parent, so the filter is deleted with it; the button is only
    // borrowed and must outlive the key presses.
    EnterPresses(QObject* watched, QAbstractButton* button) : QObject(watched), button_(button) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QKeyEvent* key = KeyPress(event);
        if (!key || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        button_->click();
        // Consumes the key even when the button is disabled and click() does nothing.
        return true;
    }

  private:
    QAbstractButton* button_;
};

class AltKeysTypeNothing : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Ctrl+Alt stands for AltGr on some keyboards, which does type characters.
    bool eventFilter(QObject*, QEvent* event) override {
        const QKeyEvent* key = KeyPress(event);
        if (!key)
            return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // True swallows the press. Alt+Left carries no printable text and so still reaches the
        // edit box.
        return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
               !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

}  // namespace

void PressOnEnter(QAbstractButton* button) {
    button->installEventFilter(new EnterPresses(button, button));
}

void PressOnEnter(QLineEdit* edit, QAbstractButton* button) {
    edit->installEventFilter(new EnterPresses(edit, button));
}

void KeepAltKeysOutOfText(QLineEdit* edit) {
    edit->installEventFilter(new AltKeysTypeNothing(edit));
}

void PressOnEscape(QWidget* panel, QAbstractButton* button) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    // Limits Escape to times when the focus is in the panel or its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, button, &QAbstractButton::click);
}

}  // namespace netrel::ui
