#include "PlainMatrix.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "EstimateFields.h"
#include "GraphState.h"
#include "ObjectPool.h"
#include "ProbabilityTable.h"
#include "SideBySideRows.h"
#include "SourceBatchCounts.h"
#include "TextArena.h"
#include "ZeroedBlock.h"

namespace netrel::cli {
namespace {

constexpr auto kLargestCount = static_cast<std::uint64_t>(INT64_MAX);

using Pieces = std::vector<ArenaPiece>;

// Room for every row of the batches, each of fields of up to `fieldBytes` with a row's slack,
// `sections` times over: address space only, since only the bytes written take memory.
std::unique_ptr<TextArena> ArenaFor(const SourceBatches& batches, std::size_t fieldBytes,
                                    int sections) {
    const auto rows =
        static_cast<std::size_t>(batches.count) * static_cast<std::size_t>(batches.sourcesPerBatch);
    const std::size_t row =
        static_cast<std::size_t>(batches.vertexCount) * fieldBytes + kFieldSlack;
    return std::make_unique<TextArena>(static_cast<std::size_t>(sections) * rows * row);
}

// A piece for each batch of sources, written into the arena as the batch is done.
Pieces PiecesFor(const SourceBatches& batches, TextArena& arena) {
    return Pieces(static_cast<std::size_t>(batches.count), ArenaPiece(arena));
}

void AppendPieces(OutputText& out, const Pieces& pieces) {
    for (const ArenaPiece& piece : pieces)
        out.append(piece);
}

// The distance to v of every source of the batch as the matrix path has it, the unreachable
// at the no-edge distance; entry l for source first + l.
class DistanceColumn {
  public:
    DistanceColumn(const SourceBatchCounts& batch, int v)
        : reached_(batch.reachedBy(v)), distances_(batch.distances(v)) {}
    std::uint64_t operator[](int lane) const {
        return (reached_ >> lane) & 1U ? distances_[lane]
                                       : static_cast<std::uint64_t>(GraphState::kNoEdge);
    }

  private:
    std::uint64_t reached_;
    const SourceBatchCounts::Distance* distances_;
};

// The count to v of every source of the batch, 0 for the unreachable.
class CountColumn {
  public:
    CountColumn(const SourceBatchCounts& batch, int v)
        : reached_(batch.reachedBy(v)), counts_(batch.counts(v)) {}
    std::uint64_t operator[](int lane) const { return (reached_ >> lane) & 1U ? counts_[lane] : 0; }

  private:
    std::uint64_t reached_;
    const std::uint64_t* counts_;
};

// Room for the rows of a batch of fields of up to `widest` bytes, one for each thread, kept from
// batch to batch so that only its first batch touches fresh memory.
char* RowScratch(int n, std::size_t widest) {
    const std::size_t bytes =
        SourceBatchCounts::kMaxSources * (static_cast<std::size_t>(n) * widest + kFieldSlack);
    thread_local ZeroedBlock scratch;
    if (scratch.size() < bytes)
        scratch = ZeroedBlock(bytes);
    return scratch.bytes();
}

// Rows of integer fields for the sources of the batch, value(column of v, lane) each.
template <typename Column, typename Value>
void AppendIntegerRows(ArenaPiece& chunk, const SourceBatchCounts& batch, int n, Value value) {
    const int lanes = batch.sourceCount();
    AppendRowsSideBySide(chunk, RowScratch(n, kIntegerFieldBytes), lanes, n, kIntegerFieldBytes,
                         [&](int v, char** ends) {
                             const Column column(batch, v);
                             for (int lane = 0; lane < lanes; ++lane)
                                 ends[lane] = WriteIntegerField(ends[lane], value(column, v, lane));
                         });
}

// Whether a count of the batch goes beyond 63 bits, the matrix path's error.
bool Overflows(const SourceBatchCounts& batch) {
    return batch.countBits() > kLargestCount;
}

// The rows of the probability table, "1" on the diagonal.
void AppendTableRows(ArenaPiece& chunk, EstimateFields& fields, const SourceBatchCounts& batch,
                     int n) {
    const int lanes = batch.sourceCount();
    constexpr std::size_t kWidest = kLongestEstimate + 1;
    AppendRowsSideBySide(chunk, RowScratch(n, kWidest), lanes, n, kWidest, [&](int v, char** ends) {
        const DistanceColumn distances(batch, v);
        const CountColumn counts(batch, v);
        for (int lane = 0; lane < lanes; ++lane) {
            ends[lane] = batch.first() + lane == v
                             ? WriteIntegerField(ends[lane], 1)
                             : fields.write(ends[lane], static_cast<std::int32_t>(distances[lane]),
                                            static_cast<std::int64_t>(counts[lane]));
        }
    });
}

int Workers(const SourceBatches& batches) {
    return std::min(batches.cores, batches.count);
}

}  // namespace

std::optional<OutputText> PlainParametersText(const MatrixText& input) {
    const std::optional<UnitGraph> graph = PlainMatrixGraph(input);
    if (!graph)
        return std::nullopt;
    const int n = graph->vertexCount();
    const SourceBatches batches(n);
    std::unique_ptr<TextArena> arena = ArenaFor(batches, kIntegerFieldBytes, 2);
    Pieces distances = PiecesFor(batches, *arena);
    Pieces counts = PiecesFor(batches, *arena);
    std::atomic<bool> overflows{false};
    CountFromAllSources(*graph, batches, [&](int index, const SourceBatchCounts& batch) {
        if (overflows || Overflows(batch)) {
            overflows = true;
            return;
        }
        const auto at = static_cast<std::size_t>(index);
        AppendIntegerRows<DistanceColumn>(
            distances[at], batch, n,
            [](const DistanceColumn& column, int, int lane) { return column[lane]; });
        // The diagonal counts no path.
        AppendIntegerRows<CountColumn>(counts[at], batch, n,
                                       [&](const CountColumn& column, int v, int lane) {
                                           return batch.first() + lane == v ? 0 : column[lane];
                                       });
    });
    if (overflows)
        return std::nullopt;
    OutputText out;
    AppendPieces(out, distances);
    out.append("\n");
    AppendPieces(out, counts);
    out.keep(std::move(arena));
    return out;
}

std::optional<OutputText> PlainTableText(const MatrixText& input, std::string_view p,
                                         char separator) {
    const std::optional<UnitGraph> graph = PlainMatrixGraph(input);
    if (!graph)
        return std::nullopt;
    const int n = graph->vertexCount();
    const SourceBatches batches(n);
    std::unique_ptr<TextArena> arena = ArenaFor(batches, kLongestEstimate + 1, 1);
    Pieces rows = PiecesFor(batches, *arena);
    try {
        const ProbabilityTexts texts(p, separator);
        ObjectPool<EstimateFields> pool(Workers(batches),
                                        [&] { return std::make_unique<EstimateFields>(texts); });
        std::atomic<bool> overflows{false};
        CountFromAllSources(*graph, batches, [&](int index, const SourceBatchCounts& batch) {
            if (overflows || Overflows(batch)) {
                overflows = true;
                return;
            }
            AppendTableRows(rows[static_cast<std::size_t>(index)], *pool.take(), batch, n);
        });
        if (overflows)
            return std::nullopt;
    } catch (const std::exception&) {
        // A refused p or value: the matrix path raises the error of the first cell, in order.
        return std::nullopt;
    }
    OutputText out;
    AppendPieces(out, rows);
    out.keep(std::move(arena));
    return out;
}

}  // namespace netrel::cli
