#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

#include "ZeroedBlock.h"

namespace netrel::cli {

// One block of address space for the text of a large output, shared by the threads that write
// it: each takes the room of its next piece with one atomic step, so the pieces lie packed one
// after the other whatever order they are written in. The block is laid on large pages: text of
// megabytes written page by page spent more time in the faults of its 4 KiB pages than in the
// writing. Only the pages written take memory, so the arena may be sized for the longest text
// the output could be.
class TextArena {
  public:
    // Address space for `capacity` bytes; nothing is touched yet.
    explicit TextArena(std::size_t capacity) : block_(capacity) {}

    // Room for `bytes` that no other call is given; std::bad_alloc beyond the capacity.
    char* take(std::size_t bytes);

  private:
    ZeroedBlock block_;
    std::atomic<std::size_t> used_{0};
};

// One run of text written into an arena, with the interface of a TextChunk: room() once, for at
// least what will be written, then commit() where the text ends.
class ArenaPiece {
  public:
    explicit ArenaPiece(TextArena& arena) : arena_(&arena) {}

    char* room(std::size_t bytes) {
        start_ = arena_->take(bytes);
        return start_;
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - start_); }
    std::string_view text() const { return {start_, size_}; }

  private:
    TextArena* arena_;
    char* start_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace netrel::cli
