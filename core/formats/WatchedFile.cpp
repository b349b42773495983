/*
 * Puts a second stdio stream in front of the real file with fopencookie, so that a C library
 * reading it runs Read for each buffer it needs. Read reports the bytes done so far, then fetches
 * the next ones. A progress that throws sets cancelled_, which ends the stream early; the caller
 * turns that back into an exception with throwIfCancelled once the reader has returned.
 */
#include "WatchedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "Error.h"
#include "Messages.h"

namespace netrel {

WatchedFile::WatchedFile(const std::string& path, Progress* progress) : progress_(progress) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        throw Error(messages::UnreadableFile(std::strerror(errno)));
    struct stat status {};
    if (::fstat(fileno(file_), &status) == 0)
        total_ = status.st_size;
    stream_ = fopencookie(this, "rb", cookie_io_functions_t{&Read, nullptr, nullptr, nullptr});
    if (!stream_) {
        std::fclose(file_);
        throw Error(messages::UnreadableFile(std::strerror(errno)));
    }
}

WatchedFile::~WatchedFile() {
    // Closed first, because its cookie is this object, whose Read uses file_.
    std::fclose(stream_);
    std::fclose(file_);
}

void WatchedFile::throwIfCancelled() const {
    if (cancelled_)
        throw Cancelled();
}

ssize_t WatchedFile::Read(void* cookie, char* buffer, std::size_t size) {
    auto& self = *static_cast<WatchedFile*>(cookie);
    if (self.cancelled_)
        return 0;
    try {
        // The total stays 0 when fstat fails, so it is raised to the bytes done and never falls
        // below them.
        Report(self.progress_, self.done_, std::max(self.total_, self.done_));
    } catch (...) {
        // No exception may cross the reader's C frames: its reading simply ends here.
        self.cancelled_ = true;
        return 0;
    }
    const std::size_t read = std::fread(buffer, 1, size, self.file_);
    if (read == 0 && std::ferror(self.file_))
        return -1;
    self.done_ += static_cast<std::int64_t>(read);
    return static_cast<ssize_t>(read);
}

}  // namespace netrel
