#pragma once

#include <cstdio>
#include <string>

#include "Progress.h"

namespace netrel {

// A file opened for a C library's reader, whose every read tells the progress how far the file
// has come. When the progress cancels, the file ends there for the reader (it sees its end and
// stops within one buffer), and cancelled() says so: what the reader made of the part it read
// is to be thrown away.
class WatchedFile {
  public:
    // Throws the error of a file that cannot be opened.
    WatchedFile(const std::string& path, Progress* progress);
    WatchedFile(const WatchedFile&) = delete;
    WatchedFile& operator=(const WatchedFile&) = delete;
    ~WatchedFile();

    std::FILE* get() const { return stream_; }
    bool cancelled() const { return cancelled_; }
    // Throws Cancelled when the reading was cancelled.
    void throwIfCancelled() const;

  private:
    static ssize_t Read(void* cookie, char* buffer, std::size_t size);

    std::FILE* file_ = nullptr;
    std::FILE* stream_ = nullptr;
    Progress* progress_;
    std::int64_t done_ = 0, total_ = 0;
    bool cancelled_ = false;
};

}  // namespace netrel
