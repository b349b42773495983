/*
 * Refills the stream buffer from the descriptor with one successful read() at a time, retrying
 * reads that a signal interrupted.
 */
#include "StandardInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "MatrixInput.h"

namespace netrel::cli {

DescriptorInput::int_type DescriptorInput::underflow() {
    ssize_t count;
    do {
        count = read(descriptor_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        throw InputFailure(std::string("cannot read standard input: ") + std::strerror(errno));
    if (count == 0)
        return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    // to_int_type keeps a byte of 0xFF distinct from eof().
    return traits_type::to_int_type(buffer_[0]);
}

}  // namespace netrel::cli
