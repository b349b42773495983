/*
 * Feeds a std::istream from a descriptor. Single characters come through buffer_, which underflow
 * refills, while xsgetn drains that buffer and then reads into the caller's memory. Both go
 * through readSome, which turns a failing read into an exception, so that 0 means only the end.
 */
#include "StandardInput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "MatrixInput.h"

namespace netrel::cli {

std::size_t DescriptorInput::readSome(char* out, std::size_t bytes) {
    ssize_t count;
    do {
        count = read(descriptor_, out, bytes);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        throw InputFailure(std::string("cannot read standard input: ") + std::strerror(errno));
    return static_cast<std::size_t>(count);
}

DescriptorInput::int_type DescriptorInput::underflow() {
    const std::size_t count = readSome(buffer_.data(), buffer_.size());
    if (count == 0)
        return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(buffer_[0]);
}

std::streamsize DescriptorInput::showmanyc() {
    struct stat status;
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    // The offset already lies past what buffer_ took in, which suits in_avail: it asks here only
    // once the get area is empty.
    const off_t at = lseek(descriptor_, 0, SEEK_CUR);
    return at < 0 || at >= status.st_size ? 0 : static_cast<std::streamsize>(status.st_size - at);
}

std::streamsize DescriptorInput::xsgetn(char* out, std::streamsize count) {
    // Buffered bytes go out first, being earlier in the input than the descriptor's position: with
    // 10 asked and 4 buffered, the first read asks for 6.
    const std::streamsize buffered = std::min(count, egptr() - gptr());
    std::copy(gptr(), gptr() + buffered, out);
    gbump(static_cast<int>(buffered));
    std::streamsize taken = buffered;
    while (taken < count) {
        const std::size_t got = readSome(out + taken, static_cast<std::size_t>(count - taken));
        if (got == 0)
            break;
        taken += static_cast<std::streamsize>(got);
    }
    return taken;
}

}  // namespace netrel::cli
