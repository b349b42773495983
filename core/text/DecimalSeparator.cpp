#include "DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

namespace netrel {

char DecimalSeparatorOf(std::string_view radix) {
    return radix.size() == 1 ? radix[0] : '.';
}

// Asks a locale object made from the environment, so the process's own C locale, on which
// other code may rely, stays as it is.
char UserDecimalSeparator() {
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return '.';
    const char separator = DecimalSeparatorOf(nl_langinfo_l(RADIXCHAR, user));
    freelocale(user);
    return separator;
}

}  // namespace netrel
