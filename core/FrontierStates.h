#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace netrel {

// The connection patterns of a frontier, each packed into 64 bits, and the probability mass
// of each. Nibble k (k < kSlots) of a key holds, for the vertex in slot k, the lowest slot of
// its block (the vertices joined to it by the links taken so far); 0xF marks an empty slot.
// Nibbles 14 and 15 hold the block of the source and of the target the same way, 0xF while
// that terminal has not reached the frontier. The lowest slot names a block uniquely, so equal
// patterns have equal keys.
namespace frontier {

inline constexpr int kSlots = 14;
inline constexpr std::uint64_t kNone = 0xF;
inline constexpr int kSourceNibble = 14;
inline constexpr int kTargetNibble = 15;
inline constexpr std::uint64_t kLowBits = 0x1111111111111111;
inline constexpr std::uint64_t kSlotLowBits = kLowBits & ((std::uint64_t{1} << (4 * kSlots)) - 1);
inline constexpr std::uint64_t kNoVertices = ~std::uint64_t{0};

inline std::uint64_t Nibble(std::uint64_t key, int k) {
    return (key >> (4 * k)) & 0xF;
}

// The low bit of every nibble that equals `value`.
inline std::uint64_t EqualNibbles(std::uint64_t key, std::uint64_t value) {
    std::uint64_t x = key ^ (value * kLowBits);
    x |= x >> 1;
    x |= x >> 2;
    return ~x & kLowBits;
}

// Writes `to` into the nibbles flagged by their low bit in `flags`, which hold `from`.
inline std::uint64_t Replace(std::uint64_t key, std::uint64_t flags, std::uint64_t from,
                             std::uint64_t to) {
    return key ^ (flags * (from ^ to));
}

// Joins the blocks named a and b (a != b) under the lower name.
inline std::uint64_t Join(std::uint64_t key, std::uint64_t a, std::uint64_t b) {
    const std::uint64_t low = a < b ? a : b, high = a < b ? b : a;
    return Replace(key, EqualNibbles(key, high), high, low);
}

// The number of blocks: the slots that name themselves.
inline int BlockCount(std::uint64_t key) {
    int count = 0;
    for (int k = 0; k < kSlots; ++k)
        count += Nibble(key, k) == static_cast<std::uint64_t>(k) ? 1 : 0;
    return count;
}

}  // namespace frontier

// An open-addressing table from pattern keys to summed masses.
class FrontierStates {
  public:
    // A key no pattern has: slot 0 names slot 0 or is empty, never 0xE.
    static constexpr std::uint64_t kVacant = 0xEEEEEEEEEEEEEEEE;

    void reset(std::size_t expected) {
        std::size_t capacity = 16;
        while (capacity < expected * 2)
            capacity *= 2;
        keys_.assign(capacity, kVacant);
        masses_.resize(capacity);
        size_ = 0;
    }

    void add(std::uint64_t key, long double mass) {
        if ((size_ + 1) * 10 > keys_.size() * 7)
            grow();
        std::size_t at = Home(key);
        while (keys_[at] != key && keys_[at] != kVacant)
            at = (at + 1) & (keys_.size() - 1);
        if (keys_[at] == key) {
            masses_[at] += mass;
        } else {
            keys_[at] = key;
            masses_[at] = mass;
            ++size_;
        }
    }

    std::size_t size() const { return size_; }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (std::size_t at = 0; at < keys_.size(); ++at) {
            if (keys_[at] != kVacant)
                visit(keys_[at], masses_[at]);
        }
    }

  private:
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15) >>
                                        (64 - std::countr_zero(keys_.size())));
    }

    void grow() {
        std::vector<std::uint64_t> keys(keys_.size() * 2, kVacant);
        std::vector<long double> masses(keys.size());
        keys.swap(keys_);
        masses.swap(masses_);
        size_ = 0;
        for (std::size_t at = 0; at < keys.size(); ++at) {
            if (keys[at] != kVacant)
                add(keys[at], masses[at]);
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<long double> masses_;
    std::size_t size_ = 0;
};

}  // namespace netrel
