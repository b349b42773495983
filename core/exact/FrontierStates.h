#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "LargePages.h"

namespace netrel {

// The connection patterns of a frontier, each packed into an unsigned integer Key of 64 or 128
// bits, cut into fields ("nibbles") of kBits bits: 4 in a 64-bit key, 5 in a 128-bit one, so
// that a field can name every slot of the key. Nibble k (k < kSlots) of a key holds, for the
// vertex in slot k, the lowest slot of its block (the vertices joined to it by the links taken
// so far); kNone (all ones) marks an empty slot. In the keys of a pair (kMarked) the two top
// nibbles hold the block of the source and of the target the same way, kNone while that
// terminal has not reached the frontier; the census's patterns have no terminals, and give
// those nibbles to slots, as many as a nibble can name besides kNone (one more slot in a 64-bit
// key, the last nibble then unused and kNone). The lowest slot names a block uniquely, so equal
// patterns have equal keys. Bits above the top nibble stay 0.
namespace frontier {

using WideKey = unsigned __int128;

// The low bit of each of `nibbles` fields of `bits` bits.
template <typename Key>
constexpr Key LowBitsOfNibbles(int bits, int nibbles) {
    Key key = 0;
    for (int k = 0; k < nibbles; ++k)
        key |= Key{1} << (bits * k);
    return key;
}

template <typename Key, bool kMarked = true>
struct Layout {
    static constexpr int kBits = sizeof(Key) == 8 ? 4 : 5;
    static constexpr int kNibbles = static_cast<int>(sizeof(Key) * 8) / kBits;
    static constexpr int kSlots = kMarked ? kNibbles - 2 : std::min(kNibbles, (1 << kBits) - 1);
    static constexpr int kSourceNibble = kNibbles - 2;
    static constexpr int kTargetNibble = kNibbles - 1;
    static constexpr Key kNone = (Key{1} << kBits) - 1;
    static constexpr Key kLowBits = LowBitsOfNibbles<Key>(kBits, kNibbles);
    static constexpr Key kSlotLowBits = kLowBits & ((Key{1} << (kBits * kSlots)) - 1);
    static constexpr Key kNoVertices = kLowBits * kNone;
    // Keys no pattern has (slot 0 names slot 0 or is empty, never 0xE or 0xD): a free place of
    // the table, and the mark of a step that joined the terminals.
    static constexpr Key kVacant = kLowBits * 0xE;
    static constexpr Key kJoined = kLowBits * 0xD;

    static Key Nibble(Key key, int k) { return (key >> (kBits * k)) & kNone; }

    // The nibble k holding `value`, the others 0.
    static Key Placed(Key value, int k) { return value << (kBits * k); }

    // The low bit of every nibble that equals `value`.
    static Key EqualNibbles(Key key, Key value) {
        return ~AnyBitOfNibble(key ^ (value * kLowBits)) & kLowBits;
    }

    // Writes `to` into the nibbles flagged by their low bit in `flags`, which hold `from`.
    static Key Replace(Key key, Key flags, Key from, Key to) { return key ^ (flags * (from ^ to)); }

    // Joins the blocks named a and b (a != b) under the lower name.
    static Key Join(Key key, Key a, Key b) {
        const Key low = a < b ? a : b, high = a < b ? b : a;
        return Replace(key, EqualNibbles(key, high), high, low);
    }

    // The number of blocks: the slots that name themselves.
    static int BlockCount(Key key) { return BitCount(BlockNames(key)); }

    // The low bit of each slot that names its block.
    static Key BlockNames(Key key) { return ~AnyBitOfNibble(key ^ kIdentity) & kSlotLowBits; }

    // The number of blocks named by slots below `slot`.
    static int BlocksBelow(Key key, int slot) {
        return BitCount(BlockNames(key) & (Placed(1, slot) - 1));
    }

  private:
    static int BitCount(Key bits) {
        return std::popcount(static_cast<std::uint64_t>(bits)) +
               std::popcount(static_cast<std::uint64_t>(bits >> 32 >> 32));
    }

    // The low bit of every nibble with a bit set, the other bits 0.
    static Key AnyBitOfNibble(Key x) {
        Key any = x | (x >> 1);
        any |= any >> 2;
        if constexpr (kBits == 5)
            any |= x >> 4;
        return any & kLowBits;
    }

    // Slot k holding k in every slot: the pattern of blocks of one vertex each.
    static constexpr Key Identity() {
        Key key = 0;
        for (int k = 0; k < kSlots; ++k)
            key |= static_cast<Key>(k) << (kBits * k);
        return key;
    }
    static constexpr Key kIdentity = Identity();
};

// Spreads every bit of the key over the high bits a table's place is taken from. A product alone
// leaves the high bits blind to the pattern of the key's differences: the patterns of a dense
// frontier, many of which differ in a few fields only, then fell into long runs of taken places.
inline std::uint64_t Scrambled(std::uint64_t key) {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15;
    key ^= key >> 29;
    return key * 0xBF58476D1CE4E5B9;
}

inline std::uint64_t Scrambled(WideKey key) {
    const auto low = static_cast<std::uint64_t>(key);
    const auto high = static_cast<std::uint64_t>(key >> 64);
    return Scrambled(low ^ (high * 0xC2B2AE3D27D4EB4F));
}

}  // namespace frontier

// An open-addressing table from pattern keys to summed values: the probability masses of the
// states while a pair is computed, a mere count where only the patterns are wanted. Each key
// and its value share a place, so that finding one reads one cache line; additions wait in a
// short queue while the line of their place is fetched.
template <typename Key, typename Mass>
class FrontierStates {
  public:
    static constexpr Key kVacant = frontier::Layout<Key>::kVacant;

    struct Place {
        Key key;
        Mass mass;
    };
    // The bytes of one place of the table.
    static constexpr std::int64_t kPlaceBytes = sizeof(Place);

    // The places a table holding `states` keys at most has: a power of two, kept at most 70 %
    // full.
    static std::int64_t Capacity(std::int64_t states) {
        std::int64_t capacity = 16;
        while (capacity * 7 < (states + 1) * 10)
            capacity *= 2;
        return capacity;
    }

    // Empties the table, keeping its places when they are enough for `expected` keys.
    void reset(std::size_t expected) {
        const auto capacity =
            static_cast<std::size_t>(Capacity(static_cast<std::int64_t>(expected)));
        if (places_.size() < capacity || places_.size() > 4 * capacity)
            places_.assign(capacity, Place{kVacant, Mass{}});
        else if (size_ != 0)
            std::fill(places_.begin(), places_.end(), Place{kVacant, Mass{}});
        size_ = 0;
        waiting_ = 0;
    }

    // Adds the mass to the key's, or puts the key in with it; takes effect by flush() at the
    // latest.
    void add(Key key, Mass mass) {
        if (waiting_ == kQueue)
            flush();
        __builtin_prefetch(&places_[home(key)], 1);
        queue_[waiting_++] = Place{key, mass};
    }

    // Puts in every addition still waiting.
    void flush() {
        for (std::size_t k = 0; k < waiting_; ++k)
            put(queue_[k].key, queue_[k].mass);
        waiting_ = 0;
    }

    std::size_t size() const { return size_; }

    // The value of a key, nullptr when the key is not in; only after flush().
    const Mass* find(Key key) const {
        if (places_.empty())
            return nullptr;
        std::size_t at = home(key);
        while (places_[at].key != key) {
            if (places_[at].key == kVacant)
                return nullptr;
            at = (at + 1) & (places_.size() - 1);
        }
        return &places_[at].mass;
    }

    // Visits every key with its value; only after flush().
    template <typename Visit>
    void forEach(Visit visit) const {
        for (const Place& place : places_) {
            if (place.key != kVacant)
                visit(place.key, place.mass);
        }
    }

    // Visits every key with its value, emptying the table as it goes (cheaper than emptying it
    // again later); only after flush().
    template <typename Visit>
    void drain(Visit visit) {
        for (Place& place : places_) {
            if (place.key != kVacant) {
                visit(place.key, place.mass);
                place = Place{kVacant, Mass{}};
            }
        }
        size_ = 0;
    }

  private:
    static constexpr std::size_t kQueue = 32;

    std::size_t home(Key key) const {
        return static_cast<std::size_t>(frontier::Scrambled(key) >>
                                        (64 - std::countr_zero(places_.size())));
    }

    void put(Key key, Mass mass) {
        if ((size_ + 1) * 10 > places_.size() * 7)
            grow();
        std::size_t at = home(key);
        while (places_[at].key != key && places_[at].key != kVacant)
            at = (at + 1) & (places_.size() - 1);
        if (places_[at].key == key) {
            places_[at].mass += mass;
        } else {
            places_[at] = Place{key, mass};
            ++size_;
        }
    }

    void grow() {
        Places places(places_.size() * 2, Place{kVacant, Mass{}});
        places.swap(places_);
        size_ = 0;
        for (const Place& place : places) {
            if (place.key != kVacant)
                put(place.key, place.mass);
        }
    }

    using Places = std::vector<Place, LargePageAllocator<Place>>;
    Places places_;
    Place queue_[kQueue];
    std::size_t waiting_ = 0;
    std::size_t size_ = 0;
};

}  // namespace netrel
