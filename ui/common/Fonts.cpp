/*
 * Registers fallback families with Qt, which tries them in the listed order when the requested
 * family is not installed.
 */
#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace netrel::ui {

void InstallFontSubstitutes() {
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Trebuchet MS", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
}

}  // namespace netrel::ui
