#pragma once

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace netrel::ui {

// Enter and keypad Enter press the button that has the keyboard focus, as Space does, without
// making it a default button of the window.
void PressOnEnter(QAbstractButton* button);
// Enter and keypad Enter in the edit box press the button.
void PressOnEnter(QLineEdit* edit, QAbstractButton* button);

// Escape anywhere in the panel presses the button that leaves it.
void PressOnEscape(QWidget* panel, QAbstractButton* button);

// Alt with a letter is a command key: it never types the letter into the edit box.
void KeepAltKeysOutOfText(QLineEdit* edit);

}  // namespace netrel::ui
