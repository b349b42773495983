#pragma once

#include <QString>

namespace netrel::ui {

// Every number the windows write, in the style of the grid's cells: the user's decimal
// separator, fixed notation from 0,0001 to below 10^15 and "1,5E-5" outside it (no "e-05", no
// leading zeros in the exponent), rounded first to the given count of significant digits (15
// is the cells' own).
QString RealInCellStyle(long double value, char separator, int significant = 15);

}  // namespace netrel::ui
