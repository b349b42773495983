/*
 * Rounds a number to the wanted significant digits, then leaves separator and notation to
 * RealToText.
 */
#include "NumberTexts.h"

#include <charconv>
#include <cmath>

#include "RealText.h"

namespace netrel::ui {

QString RealInCellStyle(long double value, char separator, int significant) {
    long double shown = value;
    if (significant < 15 && std::isfinite(value) && value != 0) {
        // Rounded through its shortest decimal text of that many digits.
        char buffer[40];
        // The precision counts digits after the point, hence one less: 0.123456 with 3 digits
        // becomes 1.23e-01 and is read back as 0.123.
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                          std::chars_format::scientific, significant - 1);
        double rounded = 0;
        if (std::from_chars(buffer, written.ptr, rounded).ec == std::errc())
            shown = rounded;
    }
    return QString::fromStdString(RealToText(shown, separator));
}

}  // namespace netrel::ui
