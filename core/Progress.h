#pragma once

#include <cstdint>
#include <exception>

namespace netrel {

// Hears how far a long computation has come. The computation calls advance() from the thread
// that started it, every few milliseconds of work at most; advance() may stop the computation
// by throwing, which ends it as an error at that point would: what it wrote before stays,
// nothing after runs.
class Progress {
  public:
    virtual ~Progress() = default;
    // `done` of `total` units of the current step are complete.
    virtual void advance(std::int64_t done, std::int64_t total) = 0;
};

// What a Progress throws when the user stops the computation.
class Cancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "cancelled"; }
};

// Tells the progress, if there is one.
inline void Report(Progress* progress, std::int64_t done, std::int64_t total) {
    if (progress != nullptr)
        progress->advance(done, total);
}

}  // namespace netrel
