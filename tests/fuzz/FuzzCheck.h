#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the fuzz targets share: a failed invariant aborts with its description, so that
// libFuzzer records the input as a crash.
namespace netrel::fuzz {

[[noreturn]] inline void Violated(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "invariant violated: %.*s [%.*s]\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds)
        Violated(what, detail);
}

// Takes bytes off the front of the fuzzer's input.
class Bytes {
  public:
    Bytes(const unsigned char* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return rest_.empty(); }
    unsigned char byte() {
        if (rest_.empty())
            return 0;
        const auto b = static_cast<unsigned char>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // The text up to the next NUL (dropped), or all that is left.
    std::string_view text() {
        const std::size_t end = rest_.find('\0');
        const std::string_view taken = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return taken;
    }
    std::string_view rest() {
        const std::string_view taken = rest_;
        rest_ = {};
        return taken;
    }

  private:
    std::string_view rest_;
};

}  // namespace netrel::fuzz
