#include "PlainMatrix.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "GraphState.h"
#include "IntegerText.h"
#include "ParallelSearch.h"
#include "ProbabilityTable.h"

namespace netrel::cli {
namespace {

constexpr auto kLargestCount = static_cast<std::uint64_t>(INT64_MAX);
// The longest integer field with its separator: 19 digits and a sign.
constexpr std::size_t kIntegerRoom = 21;

using Chunks = std::vector<TextChunk>;

char* WriteInteger(char* at, std::int64_t value) {
    if (value >= 0 && value < 10) {  // most distances and counts
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    return std::to_chars(at, at + kIntegerRoom, value).ptr;
}

// One row of integer fields, tab-separated, ending in "\n"; field(v) gives column v. The chunks
// have room for every row of the longest fields, so one check serves the row.
template <typename Field>
void WriteIntegerRow(TextChunk& chunk, int n, Field field) {
    char* at = chunk.room(static_cast<std::size_t>(n) * kIntegerRoom);
    for (int v = 1; v <= n; ++v) {
        at = WriteInteger(at, field(v));
        *at++ = '\t';
    }
    at[-1] = '\n';
    chunk.commit(at);
}

// Chunks for the batches of n sources, each with room for its rows of the longest fields: only
// the bytes written take memory, and no chunk is copied to grow.
Chunks ChunksFor(int n) {
    const auto rows = static_cast<std::size_t>(std::min(n, UnitGraph::kBatch));
    Chunks chunks;
    for (int batch = 0; batch < SourceBatchCount(n); ++batch)
        chunks.emplace_back(rows * static_cast<std::size_t>(n) * kIntegerRoom);
    return chunks;
}

void AppendChunks(OutputText& out, Chunks& chunks) {
    for (TextChunk& chunk : chunks)
        out.append(std::move(chunk));
}

// Explores from every source with the counts, the unreachable at the no-edge distance, and
// hands each batch to render(batch index, first source, last source, results) on the thread
// that explored it.
template <typename Render>
void RenderBatches(const UnitGraph& graph, Render render) {
    const int n = graph.vertexCount();
    ExploreAllSources(graph, n, GraphState::kNoEdge, true,
                      [&](int first, int last, const UnitGraph::Batch& batch) {
                          render(static_cast<std::size_t>((first - 1) / UnitGraph::kBatch), first,
                                 last, batch);
                      },
                      {});
}

// A copy of the probability texts for each thread at work: their cache is not shared.
class TextsPool {
  public:
    explicit TextsPool(ProbabilityTexts prototype) : prototype_(std::move(prototype)) {}

    std::unique_ptr<ProbabilityTexts> take() {
        const std::lock_guard lock(lock_);
        if (free_.empty())
            return std::make_unique<ProbabilityTexts>(prototype_);
        auto texts = std::move(free_.back());
        free_.pop_back();
        return texts;
    }
    void give(std::unique_ptr<ProbabilityTexts> texts) {
        const std::lock_guard lock(lock_);
        free_.push_back(std::move(texts));
    }

  private:
    std::mutex lock_;
    ProbabilityTexts prototype_;
    std::vector<std::unique_ptr<ProbabilityTexts>> free_;
};

void WriteTableRow(TextChunk& chunk, ProbabilityTexts& texts, int n, int source,
                   const std::int32_t* distance, const std::uint64_t* count) {
    for (int v = 1; v <= n; ++v) {
        const std::string_view field =
            v == source ? std::string_view("1")
                        : texts.text(distance[v], static_cast<std::int64_t>(count[v]));
        char* at = std::copy(field.begin(), field.end(), chunk.room(field.size() + 1));
        *at++ = v < n ? '\t' : '\n';
        chunk.commit(at);
    }
}

}  // namespace

std::optional<OutputText> PlainParametersText(const MatrixText& input) {
    const std::optional<UnitGraph> graph = PlainMatrixGraph(input);
    if (!graph)
        return std::nullopt;
    const int n = graph->vertexCount();
    const auto stride = static_cast<std::size_t>(n) + 1;
    Chunks distances = ChunksFor(n), counts = ChunksFor(n);
    std::atomic<bool> overflows{false};
    RenderBatches(*graph, [&](std::size_t index, int first, int last, const UnitGraph::Batch& b) {
        for (int s = first; s <= last; ++s) {
            const std::int32_t* distance = &b.distance[(s - first) * stride];
            const std::uint64_t* count = &b.count[(s - first) * stride];
            WriteIntegerRow(distances[index], n, [&](int v) { return distance[v]; });
            // The diagonal counts no path; a count beyond 63 bits is the matrix path's error.
            overflows = overflows || std::any_of(count + 1, count + n + 1,
                                                 [](std::uint64_t c) { return c > kLargestCount; });
            WriteIntegerRow(counts[index], n, [&](int v) {
                return v == s ? 0 : static_cast<std::int64_t>(count[v]);
            });
        }
    });
    if (overflows)
        return std::nullopt;
    OutputText out;
    AppendChunks(out, distances);
    out.append("\n");
    AppendChunks(out, counts);
    return out;
}

std::optional<OutputText> PlainTableText(const MatrixText& input, std::string_view p,
                                         char separator) {
    const std::optional<UnitGraph> graph = PlainMatrixGraph(input);
    if (!graph)
        return std::nullopt;
    const int n = graph->vertexCount();
    const auto stride = static_cast<std::size_t>(n) + 1;
    Chunks rows = ChunksFor(n);
    try {
        TextsPool pool{ProbabilityTexts(p, separator)};
        std::atomic<bool> overflows{false};
        RenderBatches(*graph,
                      [&](std::size_t index, int first, int last, const UnitGraph::Batch& batch) {
                          std::unique_ptr<ProbabilityTexts> texts = pool.take();
                          for (int s = first; s <= last && !overflows; ++s) {
                              const std::uint64_t* count = &batch.count[(s - first) * stride];
                              if (std::any_of(count + 1, count + n + 1,
                                              [](std::uint64_t c) { return c > kLargestCount; }))
                                  overflows = true;
                              else
                                  WriteTableRow(rows[index], *texts, n, s,
                                                &batch.distance[(s - first) * stride], count);
                          }
                          pool.give(std::move(texts));
                      });
        if (overflows)
            return std::nullopt;
    } catch (const std::exception&) {
        // A refused p or value: the matrix path raises the error of the first cell, in order.
        return std::nullopt;
    }
    OutputText out;
    AppendChunks(out, rows);
    return out;
}

}  // namespace netrel::cli
