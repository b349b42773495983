#include "GridTransfer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace netrel::testing {
namespace {

constexpr int kNone = 15;

struct State {
    explicit State(int columns) : columns(columns) { label.fill(kNone); }
    int columns;
    std::array<int, kNone> label;
    int source = kNone, target = kNone;

    // The block named `from` is named `to` from now on.
    void Merge(int from, int to) {
        for (int k = 0; k < columns; ++k)
            label[k] = label[k] == from ? to : label[k];
        source = source == from ? to : source;
        target = target == from ? to : target;
    }
    bool Holds(int mark) const {
        return mark == kNone ||
               std::find(label.begin(), label.begin() + columns, mark) != label.begin() + columns;
    }
    State Canonical() const {
        std::array<int, kNone + 1> name;
        name.fill(-1);
        name[kNone] = kNone;
        int names = 0;
        State canonical(columns);
        for (int k = 0; k < columns; ++k) {
            if (name[label[k]] < 0)
                name[label[k]] = names++;
            canonical.label[k] = name[label[k]];
        }
        canonical.source = name[source];
        canonical.target = name[target];
        return canonical;
    }
};

std::uint64_t Pack(const State& state) {
    std::uint64_t key =
        static_cast<std::uint64_t>(state.source) << 4 | static_cast<std::uint64_t>(state.target);
    for (int k = 0; k < state.columns; ++k)
        key = key << 4 | static_cast<std::uint64_t>(state.label[k]);
    return key;
}
State Unpack(std::uint64_t key, int columns) {
    State state(columns);
    for (int k = columns - 1; k >= 0; --k, key >>= 4)
        state.label[k] = static_cast<int>(key & 15);
    state.target = static_cast<int>(key & 15);
    state.source = static_cast<int>(key >> 4 & 15);
    return state;
}

}  // namespace

GridTransfer::Masses GridTransfer::Probability(int rows, int columns, int source, int target,
                                               Masses p) {
    std::unordered_map<std::uint64_t, Masses> states{{Pack(State(columns)), {1, 1}}}, next;
    Masses joined{0, 0};
    for (int v = 0; v < rows * columns; ++v) {
        next.clear();
        next.reserve(2 * states.size());
        const int column = v % columns;
        const bool up = v >= columns, left = column > 0;
        for (const auto& entry : states) {
            const State state = Unpack(entry.first, columns);
            for (int outcome = 0; outcome < 4; ++outcome) {
                const bool upWorks = outcome & 1, leftWorks = outcome & 2;
                if ((upWorks && !up) || (leftWorks && !left))
                    continue;
                State after = state;
                int own = columns;  // a label of no vertex: the new vertex alone
                if (leftWorks)
                    own = after.label[column - 1];
                if (upWorks) {
                    after.Merge(after.label[column], own);
                    if (!leftWorks)
                        own = after.label[column];
                }
                after.label[column] = own;  // the vertex above leaves
                if (v + 1 == source)
                    after.source = own;
                if (v + 1 == target)
                    after.target = own;
                Masses mass = entry.second;
                for (int k = 0; k < 2; ++k) {
                    if (up)
                        mass[k] *= upWorks ? p[k] : 1 - p[k];
                    if (left)
                        mass[k] *= leftWorks ? p[k] : 1 - p[k];
                }
                if (after.source != kNone && after.source == after.target) {
                    joined[0] += mass[0];
                    joined[1] += mass[1];
                } else if (after.Holds(after.source) && after.Holds(after.target)) {
                    Masses& to = next[Pack(after.Canonical())];
                    to[0] += mass[0];
                    to[1] += mass[1];
                }
            }
        }
        states.swap(next);
    }
    return joined;
}

}  // namespace netrel::testing
