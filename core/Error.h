#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace netrel {

// Every failure the user can meet is an Error whose what() is the exact text to show.
class Error : public std::runtime_error {
  public:
    explicit Error(std::string_view message) : std::runtime_error(std::string(message)) {}
};

}  // namespace netrel
