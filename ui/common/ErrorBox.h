#pragma once

#include <QString>

class QWidget;

namespace netrel::ui {

// The program's title, from the executable's file name: without its folder, cut at its first
// ".", every character after the first in lower case, the first unchanged.
QString ProgramTitle(const QString& executablePath);

// Shows an error message modally above the window: error icon, one "OK" button, the program's
// title as caption and the message with its closing period.
void ShowErrorBox(QWidget* parent, const QString& title, const std::string& message);

}  // namespace netrel::ui
