#pragma once

#include <QCoreApplication>

namespace netrel::ui {

class TForm1;

// What a screen reader says of the window's controls, in Russian: a name for each control that
// has no caption of its own and a description of what each control is for. Buttons and labels
// are named by their captions.
class WindowAccessibleTexts {
    Q_DECLARE_TR_FUNCTIONS(WindowAccessibleTexts)
  public:
    static void describe(TForm1& form);
};

}  // namespace netrel::ui
