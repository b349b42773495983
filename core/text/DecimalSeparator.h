#pragma once

#include <string_view>

namespace netrel {

// The decimal separator for a locale's radix text: its single character, or "." where the
// text is empty or longer than one character.
char DecimalSeparatorOf(std::string_view radix);

// The decimal separator of the user's locale settings (LC_ALL, LC_NUMERIC, LANG).
char UserDecimalSeparator();

}  // namespace netrel
