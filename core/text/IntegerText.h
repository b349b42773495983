#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace netrel {

// Reads a 32-bit integer the way the user types it: leading spaces, one optional sign, then
// decimal digits within the signed 32-bit range or a hexadecimal number after "$", "x", "X",
// "0x" or "0X" with at most 8 significant digits (its bit pattern read as signed).
// Nothing may follow the number, not even a space.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ParseInteger, raising the integer-conversion error with the text unchanged.
std::int32_t TextToInteger(std::string_view text);

// A vertex number: plain decimal digits, no sign or space, from 1 to `largest`.
std::optional<long long> ParseVertexNumber(std::string_view text, long long largest);

// Plain decimal digits, "-" before negative values.
std::string IntegerToText(long long value);
// The same digits, appended to `out`.
void AppendInteger(std::string& out, long long value);

}  // namespace netrel
