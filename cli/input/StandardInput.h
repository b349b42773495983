#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace netrel::cli {

// Reads a file descriptor straight, without the C library's buffering, and tells a failing read
// from the end of the input: a read error raises InputFailure ("cannot read standard input:"
// and the system's reason) where a stdio-backed stream would simply report the end. A large
// read goes straight into the caller's memory.
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* out, std::streamsize count) override;
    // What is left of a regular file, so that its reader can make room for all of it at once.
    std::streamsize showmanyc() override;

  private:
    // One read of up to `bytes`; 0 at the end.
    std::size_t readSome(char* out, std::size_t bytes);

    int descriptor_;
    std::array<char, 1 << 16> buffer_;
};

}  // namespace netrel::cli
