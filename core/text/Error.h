#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace netrel {

// Every failure the user can meet is an Error carrying the exact text to show. The text is
// kept with its length: a cell text may hold NUL bytes, and the message quotes it whole, so
// readers take message(); what() stops at the first NUL like any C string.
class Error : public std::exception {
  public:
    explicit Error(std::string_view message) : message_(message) {}

    std::string_view message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// An error in a text that is read line by line; its message names the line, and the line is
// kept besides, so that a reader trying two formats can tell which one read further.
class TextError : public Error {
  public:
    TextError(long long line, std::string_view message) : Error(message), line_(line) {}

    long long line() const noexcept { return line_; }

  private:
    long long line_;
};

}  // namespace netrel
