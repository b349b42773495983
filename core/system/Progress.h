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

// The progress of one part of a computation told as its share of the whole: the part's own
// `done` of `total` becomes `before` plus that fraction of `share`, of the whole's `total`.
class PartProgress : public Progress {
  public:
    PartProgress(Progress* whole, std::int64_t before, std::int64_t share, std::int64_t total)
        : whole_(whole), before_(before), share_(share), total_(total) {}
    void advance(std::int64_t done, std::int64_t total) override {
        const long double part = total > 0 ? static_cast<long double>(done) / total : 1;
        Report(whole_, before_ + static_cast<std::int64_t>(part * share_), total_);
    }

  private:
    Progress* whole_;
    std::int64_t before_, share_, total_;
};

}  // namespace netrel
