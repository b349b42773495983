#include "GridTransfer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace netrel::testing {
namespace {

using Masses = GridTransfer::Masses;

// A state's fields of 4 bits: the label of each column's last vertex, then the marks of the
// source's and the target's blocks. Labels are below the number of columns, so neither kFresh
// (a new vertex alone, before relabelling) nor kNone (a mark not placed yet) is ever one.
constexpr int kMaxColumns = 14;
constexpr int kFresh = 14;
constexpr int kNone = 15;
using Fields = std::array<std::uint8_t, kMaxColumns + 2>;

// Not a state: a label field never holds 15.
constexpr std::uint64_t kLost = ~std::uint64_t{0};

Fields Unpack(std::uint64_t key, int count) {
    Fields fields{};
    for (int k = 0; k < count; ++k)
        fields[k] = static_cast<std::uint8_t>(key >> 4 * k & 15);
    return fields;
}

// Relabels the blocks in order of first appearance along the columns and packs the state;
// kLost when a marked block has no vertex among the columns' last ones. The new name of each
// label is kept in a field of 4 bits of `names` (15 while it has none).
std::uint64_t CanonicalKey(const Fields& fields, int columns) {
    std::uint64_t names = ~std::uint64_t{0}, key = 0;
    int named = 0;
    auto nameOf = [&names](int label) { return static_cast<int>(names >> 4 * label & 15); };
    for (int k = 0; k < columns; ++k) {
        int name = nameOf(fields[k]);
        if (name == 15) {
            name = named++;
            names ^= static_cast<std::uint64_t>(15 ^ name) << 4 * fields[k];
        }
        key |= static_cast<std::uint64_t>(name) << 4 * k;
    }
    for (int k = columns; k < columns + 2; ++k) {
        int name = kNone;
        if (fields[k] != kNone && (name = nameOf(fields[k])) == 15)
            return kLost;
        key |= static_cast<std::uint64_t>(name) << 4 * k;
    }
    return key;
}

// States merged by key, kept in the order they first arrive, with an open-addressing table of
// their keys and places, probed linearly. States are added in batches: the table's slots and
// then the states' masses are fetched ahead for the whole batch, since a table this large
// leaves each lookup waiting on memory.
class StateTable {
  public:
    struct Entry {
        std::uint64_t key;
        Masses mass;
    };

    void AddAll(const std::vector<Entry>& batch) {
        while (2 * (entries_.size() + batch.size()) > slots_.size())
            Grow();
        for (const Entry& entry : batch)
            __builtin_prefetch(&slots_[Home(entry.key)]);
        places_.clear();
        for (const Entry& entry : batch) {
            places_.push_back(Place(entry.key));
            __builtin_prefetch(&entries_[places_.back()]);
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            Masses& to = entries_[places_[k]].mass;
            to[0] += batch[k].mass[0];
            to[1] += batch[k].mass[1];
        }
    }

    const std::vector<Entry>& Entries() const { return entries_; }

    void Clear() {
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{kEmpty, 0});
    }

  private:
    struct Slot {
        std::uint64_t key;
        std::uint32_t place;
    };
    // No state packs into all ones: a label field never holds 15.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    // The high bits of the product, which every bit of the key reaches.
    std::size_t Home(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ULL) >> shift_; }

    // The place of the state with this key, made (with no mass yet) if it is new.
    std::uint32_t Place(std::uint64_t key) {
        std::size_t slot = Home(key);
        while (slots_[slot].key != kEmpty && slots_[slot].key != key)
            slot = (slot + 1) & (slots_.size() - 1);
        if (slots_[slot].key == kEmpty) {
            slots_[slot] = {key, static_cast<std::uint32_t>(entries_.size())};
            entries_.push_back({key, {0, 0}});
        }
        return slots_[slot].place;
    }

    void Grow() {
        slots_.assign(std::max<std::size_t>(1024, 2 * slots_.size()), Slot{kEmpty, 0});
        shift_ = 64 - std::countr_zero(slots_.size());
        const std::vector<Entry> entries = std::move(entries_);
        entries_.clear();
        for (const Entry& entry : entries)
            entries_[Place(entry.key)].mass = entry.mass;
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> places_;  // of the batch being added
    int shift_ = 64;
};

}  // namespace

GridTransfer::Masses GridTransfer::Probability(int rows, int columns, int source, int target,
                                               Masses p) {
    if (columns > kMaxColumns)
        throw std::invalid_argument("the grid transfer holds at most 14 columns");
    const int fields = columns + 2;
    Fields start{};  // before the first row every column holds label 0, a block of no vertex
    start[columns] = start[columns + 1] = kNone;
    StateTable states, next;
    states.AddAll({{CanonicalKey(start, columns), {1, 1}}});
    std::vector<StateTable::Entry> batch;
    constexpr std::size_t kBatch = 64;
    Masses joined{0, 0};
    for (int vertex = 1; vertex <= rows * columns; ++vertex) {
        const int column = (vertex - 1) % columns;
        const bool hasUp = vertex > columns, hasLeft = column > 0;
        next.Clear();
        // Each outcome of the links up and left (bit 0 and bit 1), with its weight at both
        // probabilities; an outcome with a link the vertex lacks is left out.
        std::array<Masses, 4> weight;
        for (int outcome = 0; outcome < 4; ++outcome) {
            for (int k = 0; k < 2; ++k) {
                weight[outcome][k] = (hasUp ? (outcome & 1 ? p[k] : 1 - p[k]) : 1) *
                                     (hasLeft ? (outcome & 2 ? p[k] : 1 - p[k]) : 1);
            }
        }
        const int outcomes = (hasLeft ? 2 : 1) * (hasUp ? 2 : 1);
        for (const auto& [key, before] : states.Entries()) {
            const Fields state = Unpack(key, fields);
            for (int index = 0; index < outcomes; ++index) {
                const int outcome = hasUp ? index : 2 * index;
                const bool upWorks = outcome & 1, leftWorks = outcome & 2;
                Fields after = state;
                const std::uint8_t above = after[column];
                std::uint8_t own = leftWorks ? after[column - 1] : kFresh;
                if (upWorks && leftWorks)
                    std::replace(after.begin(), after.begin() + fields, above, own);
                else if (upWorks)
                    own = above;
                after[column] = own;  // the vertex above leaves the frontier
                if (vertex == source)
                    after[columns] = own;
                if (vertex == target)
                    after[columns + 1] = own;
                const Masses mass{before[0] * weight[outcome][0], before[1] * weight[outcome][1]};
                if (after[columns] != kNone && after[columns] == after[columns + 1]) {
                    joined[0] += mass[0];
                    joined[1] += mass[1];
                } else if (const std::uint64_t canonical = CanonicalKey(after, columns);
                           canonical != kLost) {
                    batch.push_back({canonical, mass});
                }
            }
            if (batch.size() >= kBatch) {
                next.AddAll(batch);
                batch.clear();
            }
        }
        next.AddAll(batch);
        batch.clear();
        std::swap(states, next);
    }
    return joined;
}

}  // namespace netrel::testing
