#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace netrel {

// Reads a real number as the user types it, as TextToReal does; nothing for a text it refuses.
std::optional<long double> ParseReal(std::string_view text, char separator);

// Reads a real number as the user types it, with the given decimal separator: leading spaces,
// one optional sign, digits, optionally the separator and more digits, optionally "E" or "e"
// with an optional sign and digits, trailing spaces. The value is formed in extended precision.
// Raises the real-conversion error, with the text unchanged, for anything else.
long double TextToReal(std::string_view text, char separator);

// Stores an extended value into a double, rounding to nearest with gradual underflow. A value
// beyond the double range raises the floating-point overflow error.
double StoreDouble(long double value);

// General format with 15 significant digits: fixed notation for 0.0001 <= |v| < 10^15, otherwise
// scientific ("1,5E-5"); trailing zeros dropped; "0" for zero and for values below the normal
// extended range.
std::string RealToText(long double value, char separator);

}  // namespace netrel
