// GraphML, GML, Pajek and DIMACS files read through igraph's C library.

#include <igraph.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "Error.h"
#include "GraphFormats.h"
#include "GraphMLStructure.h"
#include "IntegerText.h"
#include "Messages.h"
#include "WatchedFile.h"

namespace netrel {
namespace {

// igraph reports an error through a handler, by default one that ends the process; this one
// keeps the innermost reason for the exception and lets the call return its error code.
thread_local std::string igraphReason;

// igraph calls the handler again at each level an error passes on its way out, so the first reason
// kept is the innermost. IGRAPH_FINALLY_FREE releases what the failed call had allocated and
// registered for cleanup.
void KeepReason(const char* reason, const char*, int, igraph_error_t) {
    if (igraphReason.empty() && reason && *reason)
        igraphReason = reason;
    IGRAPH_FINALLY_FREE();
}

void IgnoreWarning(const char*, const char*, int) {}

// igraph's fatal errors (its lexers' failures to read, for one) end the process unless the
// handler leaves by a jump: back to the reading call, which then fails with the reason.
thread_local std::jmp_buf* fatalReturn = nullptr;

[[noreturn]] void ReturnFromFatal(const char* reason, const char* file, int line) {
    // Outside CallGuarded there is no frame to jump back to, so igraph's own aborting handler
    // takes over.
    if (!fatalReturn)
        igraph_fatal_handler_abort(reason, file, line);
    if (igraphReason.empty() && reason && *reason)
        igraphReason = reason;
    IGRAPH_FINALLY_FREE();
    std::longjmp(*fatalReturn, 1);
}

// Must run before a file is read: without the attribute table igraph drops the attributes, and
// with them the vertices' names and the "weight" that ReadIgraphFile looks for.
void PrepareIgraph() {
    static std::once_flag once;
    std::call_once(once, [] {
        igraph_set_attribute_table(&igraph_cattribute_table);
        igraph_set_error_handler(KeepReason);
        igraph_set_warning_handler(IgnoreWarning);
        igraph_set_fatal_handler(ReturnFromFatal);
    });
}

// Turns a failed status into an exception, with igraph's general text for the code when no handler
// kept a reason. Clearing the reason keeps it out of a later error on the same thread.
void Check(igraph_error_t status) {
    if (status == IGRAPH_SUCCESS)
        return;
    std::string reason = igraphReason.empty() ? igraph_strerror(status) : igraphReason;
    igraphReason.clear();
    throw Error(messages::UnreadableGraph(reason));
}

// An igraph graph that is destroyed with its holder.
class Graph {
  public:
    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph() {
        if (read_)
            igraph_destroy(&graph_);
    }
    igraph_t* forReading() { return &graph_; }
    void markRead() { read_ = true; }
    const igraph_t* get() const { return &graph_; }

  private:
    igraph_t graph_;
    // Until a reader has succeeded graph_ is uninitialised and must not be passed to
    // igraph_destroy; markRead() is what hands it to the destructor.
    bool read_ = false;
};

igraph_error_t CallReader(igraph_t* out, std::FILE* file, GraphFormat format) {
    switch (format) {
        case GraphFormat::GraphML:
            // Index 0 is the file's first graph; CheckGraphMLStructure has already refused a file
            // with a second one.
            return igraph_read_graph_graphml(out, file, 0);
        case GraphFormat::Gml:
            return igraph_read_graph_gml(out, file);
        case GraphFormat::Pajek:
            return igraph_read_graph_pajek(out, file);
        case GraphFormat::Dimacs:
        case GraphFormat::Dot:
            break;
    }
    // The null outputs leave out the problem kind, labels, source, target and capacities. The
    // final false makes the graph undirected, so ReadIgraphFile adds its links directly, without
    // DirectedLinks.
    return igraph_read_graph_dimacs_flow(out, file, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         false);
}

// The reader's status, a fatal error being a failure. Nothing here may need destroying: the
// jump back skips every destructor between the handler and this frame.
igraph_error_t CallGuarded(igraph_t* out, std::FILE* file, GraphFormat format) {
    std::jmp_buf here;
    fatalReturn = &here;
    // This is the result after a fatal error: the jump makes setjmp return 1, the reader is not
    // called again, and status still holds the failure.
    igraph_error_t status = IGRAPH_FAILURE;
    if (setjmp(here) == 0)
        status = CallReader(out, file, format);
    // The jump buffer ends with this frame, so the pointer to it must be gone before the return.
    fatalReturn = nullptr;
    return status;
}

void ReadByFormat(Graph& graph, const WatchedFile& file, GraphFormat format) {
    const igraph_error_t status = CallGuarded(graph.forReading(), file.get(), format);
    // Asked before the status, so that a cancelled read is reported as cancelled and not as a
    // parse error that the cut-short input caused.
    file.throwIfCancelled();
    Check(status);
    graph.markRead();
}

void CheckStructure(const std::string& path, GraphFormat format, Progress* progress) {
    if (format != GraphFormat::GraphML)
        return;
    // The check opens the file for itself and closes it again, so igraph's reader later starts
    // from the beginning with its own handle.
    const WatchedFile file(path, progress);
    CheckGraphMLStructure(file.get());
    file.throwIfCancelled();
}

// The names and types come back as parallel lists, so the position of the name gives its type. An
// attribute that is not listed, or a failed listing, gives IGRAPH_ATTRIBUTE_UNSPECIFIED, which
// VertexTexts answers with no texts.
igraph_attribute_type_t VertexAttributeType(const igraph_t* graph, std::string_view name) {
    igraph_strvector_t names;
    igraph_vector_int_t types;
    igraph_strvector_init(&names, 0);
    igraph_vector_int_init(&types, 0);
    auto type = IGRAPH_ATTRIBUTE_UNSPECIFIED;
    if (igraph_cattribute_list(graph, nullptr, nullptr, &names, &types, nullptr, nullptr) ==
        IGRAPH_SUCCESS) {
        for (igraph_integer_t at = 0; at < igraph_strvector_size(&names); ++at) {
            if (name == igraph_strvector_get(&names, at))
                type = static_cast<igraph_attribute_type_t>(VECTOR(types)[at]);
        }
    }
    igraph_strvector_destroy(&names);
    igraph_vector_int_destroy(&types);
    return type;
}

// The vertex attribute's values as texts: strings as they are, numbers in integer digits.
std::vector<std::string> VertexTexts(const igraph_t* graph, const char* name) {
    std::vector<std::string> texts;
    if (!igraph_cattribute_has_attr(graph, IGRAPH_ATTRIBUTE_VERTEX, name))
        return texts;
    const igraph_attribute_type_t type = VertexAttributeType(graph, name);
    const igraph_integer_t n = igraph_vcount(graph);
    for (igraph_integer_t v = 0; v < n; ++v) {
        if (type == IGRAPH_ATTRIBUTE_STRING) {
            texts.emplace_back(igraph_cattribute_VAS(graph, name, v));
        } else if (type == IGRAPH_ATTRIBUTE_NUMERIC) {
            // The bound of 9.0e18 lies below 2^63, about 9.22e18, so the cast to long long cannot
            // overflow. A value of 3.0 becomes "3", while a single 2.5 gives up the whole list,
            // since a list has to name every vertex.
            const igraph_real_t value = igraph_cattribute_VAN(graph, name, v);
            // Only whole numbers within 64 bits name a vertex; NaN fails every comparison.
            if (!(value >= -9.0e18 && value <= 9.0e18) || value != std::floor(value))
                return {};
            texts.push_back(IntegerToText(static_cast<long long>(value)));
        } else {
            return {};
        }
    }
    return texts;
}

// Appends one code point as one to four bytes: 0x41C becomes 0xD0 0x9C, the upper five bits in the
// first byte and the lower six in the second. The caller must have ruled out surrogates and codes
// above 0x10FFFF, as DecodeGmlText does.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// GML strings carry other characters as character references ("&#1052;", "&#x41C;") and a few
// named ones ("&amp;"), as networkx writes them; anything else stays as written.
std::string DecodeGmlText(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text.find(';', at);
        // The distance limit leaves room for the longest references, such as "&#x10FFFF;" with its
        // semicolon 9 characters on, and keeps a plain ampersand from being paired with a
        // semicolon far away.
        if (text[at] != '&' || end == std::string_view::npos || end - at > 10) {
            out += text[at];
            continue;
        }
        const std::string_view body = text.substr(at + 1, end - at - 1);
        std::uint32_t code = 0;
        bool decoded = false;
        if (body.size() > 1 && body[0] == '#') {
            const bool hex = body[1] == 'x' || body[1] == 'X';
            const std::string_view digits = body.substr(hex ? 2 : 1);
            const auto [stop, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be used up to the last one, so "&#12x;" stays as written. Surrogates
            // and codes above 0x10FFFF have no UTF-8 form, and a zero is turned down with them.
            decoded = !digits.empty() && error == std::errc() &&
                      stop == digits.data() + digits.size() && code > 0 && code <= 0x10FFFF &&
                      (code < 0xD800 || code > 0xDFFF);
        } else {
            for (const auto& [name, character] : kNamed) {
                if (body == name) {
                    code = static_cast<unsigned char>(character);
                    decoded = true;
                }
            }
        }
        // Just the ampersand is copied and the scan goes on behind it, so a reference further
        // along is still found: "&foo&amp;" becomes "&foo&".
        if (!decoded) {
            out += text[at];
            continue;
        }
        AppendUtf8(out, code);
        // The loop's own step then passes the semicolon. Decoded text is not looked at again, so
        // "&amp;lt;" gives "&lt;" and not "<".
        at = end;
    }
    return out;
}

}  // namespace

LinkList ReadIgraphFile(const std::string& path, GraphFormat format, Progress* progress) {
    PrepareIgraph();
    CheckStructure(path, format, progress);
    Graph graph;
    igraphReason.clear();
    ReadByFormat(graph, WatchedFile(path, progress), format);
    const igraph_t* g = graph.get();
    LinkList list;
    list.vertexCount = igraph_vcount(g);
    // Checked before names and links are built, and before the vertex indices are narrowed to 32
    // bits below.
    if (list.vertexCount > kMaxSparseVertexCount)
        throw Error(messages::SparseVertexCountTooLarge(list.vertexCount));
    std::vector<std::vector<std::string>> candidates{VertexTexts(g, "name"),
                                                     VertexTexts(g, "label"), VertexTexts(g, "id")};
    // Decoding comes before UniqueNames, so that names are compared in their final form: "&#65;"
    // and "A" are the same name there.
    if (format == GraphFormat::Gml) {
        for (auto& names : candidates)
            std::transform(names.begin(), names.end(), names.begin(), DecodeGmlText);
    }
    list.names = UniqueNames(std::move(candidates));
    const bool directed = igraph_is_directed(g);
    DirectedLinks directedLinks(list);
    const igraph_integer_t m = igraph_ecount(g);
    for (igraph_integer_t e = 0; e < m; ++e) {
        const auto u = static_cast<std::int32_t>(IGRAPH_FROM(g, e));
        const auto v = static_cast<std::int32_t>(IGRAPH_TO(g, e));
        // igraph counts edges from 0, a link's place from 1, hence e + 1. A directed graph goes
        // through DirectedLinks, which joins the two ways of a pair.
        if (directed)
            directedLinks.add(u, v, e + 1);
        else
            list.add(u, v, e + 1);
    }
    if (directed)
        list.notes.emplace_back(messages::kDirectedAsUndirected);
    // CallReader did not ask for the DIMACS capacities, so no attribute could show them; for that
    // format having a link is enough for the note.
    if (igraph_cattribute_has_attr(g, IGRAPH_ATTRIBUTE_EDGE, "weight") ||
        (format == GraphFormat::Dimacs && m > 0))
        list.notes.emplace_back(messages::kWeightsIgnored);
    return list;
}

}  // namespace netrel
