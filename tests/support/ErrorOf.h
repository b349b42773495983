#pragma once

#include <string>

#include "Error.h"

namespace netrel::testing {

// The message of the error the action raises, "no error" if it raises none.
std::string ErrorOf(auto&& action) {
    try {
        action();
    } catch (const Error& error) {
        return std::string(error.message());
    }
    return "no error";
}

}  // namespace netrel::testing
