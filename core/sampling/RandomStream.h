#pragma once

#include <cstdint>

namespace netrel {

// A small, fast generator (xoshiro256**) whose whole state comes from one 64-bit key, so that
// every batch of samples can have a stream of its own derived from the seed and the batch's
// index: the results then do not depend on which thread draws which batch.
class RandomStream {
  public:
    explicit RandomStream(std::uint64_t key) {
        for (std::uint64_t& word : state_)
            word = Mix(key += 0x9E3779B97F4A7C15ULL);
    }

    // The key of stream `index` of the seed `seed`.
    static std::uint64_t KeyOf(std::uint64_t seed, std::uint64_t index) {
        return Mix(seed ^ Mix(index + 0x632BE59BD9B4E019ULL));
    }

    std::uint64_t next() {
        const std::uint64_t result = Rotate(state_[1] * 5, 7) * 9;
        const std::uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = Rotate(state_[3], 45);
        return result;
    }

    // Uniform in [0, 1), on 53 bits.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  private:
    // The finaliser of splitmix64: spreads every input bit over the whole word.
    static std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4];
};

}  // namespace netrel
