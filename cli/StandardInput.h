#pragma once

#include <array>
#include <streambuf>

namespace netrel::cli {

// Reads a file descriptor straight, without the C library's buffering, and tells a failing read
// from the end of the input: a read error raises InputFailure ("cannot read standard input:"
// and the system's reason) where a stdio-backed stream would simply report the end.
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  protected:
    int_type underflow() override;

  private:
    int descriptor_;
    std::array<char, 1 << 16> buffer_;
};

}  // namespace netrel::cli
