#pragma once

#include <stdexcept>
#include <string>

namespace netrel {

// Every failure the user can meet is an Error whose what() is the exact text to show.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace netrel
