// Graphviz DOT files read by a parser of netrel's own, in one pass over the text: Graphviz's own
// reader keeps each vertex's links in ordered sets it takes apart and rebuilds for every link
// added, which made reading a dense graph take time growing with the links times the degree.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DotLexer.h"
#include "Error.h"
#include "GraphFormats.h"
#include "IntegerText.h"
#include "Messages.h"
#include "WatchedFile.h"

namespace netrel {
namespace {

using Kind = DotLexer::Kind;

constexpr std::size_t kDeepestSubgraph = 1000;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One side of a link statement: a vertex, or the vertices of a subgraph.
struct Operand {
    std::int32_t node = -1;
    std::vector<std::int32_t> nodes;
    std::span<const std::int32_t> all() const {
        return node >= 0 ? std::span<const std::int32_t>(&node, 1)
                         : std::span<const std::int32_t>(nodes);
    }
};

// The attributes of a list netrel reads: a node's name and label, a link's weight.
struct Attributes {
    std::optional<std::string> name, label;
    bool weight = false;
};

class DotParser {
  public:
    explicit DotParser(std::string_view text) : lexer_(text) { take(); }

    LinkList read() {
        graph();
        LinkList list;
        list.vertexCount = static_cast<std::int64_t>(names_.size());
        list.names = UniqueNames({Texts(nameOf_), Texts(labelOf_), std::move(names_)});
        DirectedLinks directedLinks(list);
        std::int64_t place = 0;
        for (const auto& [u, v] : links_) {
            if (directed_)
                directedLinks.add(u, v, ++place);
            else
                list.add(u, v, ++place);
        }
        if (directed_)
            list.notes.emplace_back(messages::kDirectedAsUndirected);
        if (weighted_)
            list.notes.emplace_back(messages::kWeightsIgnored);
        return list;
    }

  private:
    // Every vertex's value of an attribute, none where one has none ("\N" names the vertex).
    static std::vector<std::string> Texts(std::vector<std::optional<std::string>>& values) {
        std::vector<std::string> texts;
        for (auto& value : values) {
            if (!value || *value == "\\N")
                return {};
            texts.push_back(std::move(*value));
        }
        return texts;
    }

    void take() { token_ = lexer_.next(); }
    [[noreturn]] void fail() const { DotSyntaxError(lexer_.line()); }
    bool punct(char c) const { return token_.kind == Kind::Punct && token_.text[0] == c; }
    bool keyword(std::string_view word) const {
        return token_.kind == Kind::Id && EqualsIgnoringCase(token_.text, word);
    }
    bool anyKeyword() const {
        for (const char* word : {"strict", "graph", "digraph", "node", "edge", "subgraph"}) {
            if (keyword(word))
                return true;
        }
        return false;
    }
    bool id() const {
        return token_.kind == Kind::QuotedId || (token_.kind == Kind::Id && !anyKeyword());
    }
    void expect(char c) {
        if (!punct(c))
            fail();
        take();
    }
    std::string takeId() {
        if (!id())
            fail();
        std::string text = std::move(token_.text);
        take();
        return text;
    }

    void graph() {
        strict_ = keyword("strict");
        if (strict_)
            take();
        if (!keyword("graph") && !keyword("digraph"))
            fail();
        directed_ = keyword("digraph");
        take();
        if (id())
            take();
        scopes_.emplace_back();
        expect('{');
        statements();
        if (token_.kind == Kind::End)
            return;
        if (keyword("strict") || keyword("graph") || keyword("digraph"))
            throw Error(messages::kSecondGraph);
        fail();
    }

    // Statements up to and with the closing brace.
    void statements() {
        while (!punct('}')) {
            if (token_.kind == Kind::End)
                fail();
            statement();
            if (punct(';'))
                take();
        }
        take();
    }

    void statement() {
        if (keyword("graph") || keyword("node") || keyword("edge")) {
            const bool node = keyword("node"), edge = keyword("edge");
            take();
            if (!punct('['))
                fail();
            const Attributes given = attributes();
            if (node) {
                scopes_.back().name = given.name ? given.name : scopes_.back().name;
                scopes_.back().label = given.label ? given.label : scopes_.back().label;
            }
            weighted_ = weighted_ || (edge && given.weight);
            return;
        }
        if (keyword("subgraph") || punct('{')) {
            Operand nodes;
            nodes.nodes = subgraph();
            if (token_.kind == Kind::EdgeOp)
                links(std::move(nodes));
            return;
        }
        std::string name = takeId();
        if (punct('=')) {  // an attribute of the graph
            take();
            takeId();
            return;
        }
        const std::int32_t v = nodeId(std::move(name));
        if (token_.kind == Kind::EdgeOp) {
            links(Operand{v, {}});
        } else if (punct('[')) {
            const Attributes given = attributes();
            if (given.name)
                nameOf_[v] = given.name;
            if (given.label)
                labelOf_[v] = given.label;
        }
    }

    // One or more lists "[a = b, c = d; e]".
    Attributes attributes() {
        Attributes given;
        while (punct('[')) {
            take();
            while (!punct(']')) {
                const std::string key = takeId();
                std::string value = "true";
                if (punct('=')) {
                    take();
                    value = takeId();
                }
                if (key == "name")
                    given.name = value;
                else if (key == "label")
                    given.label = value;
                given.weight = given.weight || key == "weight";
                if (punct(',') || punct(';'))
                    take();
            }
            take();
        }
        return given;
    }

    // The vertex of an identifier with its port, if any ("a:p", "a:p:n").
    std::int32_t nodeId(std::string name) {
        for (int k = 0; k < 2 && punct(':'); ++k) {
            take();
            takeId();
        }
        const auto [at, added] = index_.try_emplace(name, static_cast<std::int32_t>(names_.size()));
        if (added) {
            names_.push_back(std::move(name));
            nameOf_.push_back(scopes_.back().name);
            labelOf_.push_back(scopes_.back().label);
        }
        if (!collected_.empty())
            collected_.back().push_back(at->second);
        return at->second;
    }

    // The vertices of a subgraph, in the order they were made; its defaults end with it.
    std::vector<std::int32_t> subgraph() {
        if (keyword("subgraph")) {
            take();
            if (id())
                take();
        }
        // The parser descends once a level: a depth beyond any real file's is refused before it
        // can exhaust the stack.
        if (collected_.size() >= kDeepestSubgraph)
            throw Error(messages::UnreadableGraph("subgraphs nested more than 1000 deep in line " +
                                                  IntegerToText(lexer_.line())));
        scopes_.push_back(scopes_.back());
        collected_.emplace_back();
        expect('{');
        statements();
        scopes_.pop_back();
        std::vector<std::int32_t> nodes = std::move(collected_.back());
        collected_.pop_back();
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        if (!collected_.empty())
            collected_.back().insert(collected_.back().end(), nodes.begin(), nodes.end());
        return nodes;
    }

    // "a -- b -- {c d} [attributes]": every vertex of each operand to every one of the next, in
    // the order they come; a single vertex needs no list.
    void links(Operand previous) {
        while (token_.kind == Kind::EdgeOp) {
            if ((token_.text == "->") != directed_)
                fail();
            take();
            Operand next;
            if (keyword("subgraph") || punct('{'))
                next.nodes = subgraph();
            else
                next.node = nodeId(takeId());
            for (const std::int32_t u : previous.all()) {
                for (const std::int32_t v : next.all())
                    add(u, v);
            }
            previous = std::move(next);
        }
        weighted_ = weighted_ || attributes().weight;
    }

    // A strict graph keeps one link of a pair (one each way in a directed graph).
    void add(std::int32_t u, std::int32_t v) {
        if (strict_) {
            const auto [a, b] =
                directed_ ? std::pair{u, v} : std::pair{std::min(u, v), std::max(u, v)};
            if (!strictSeen_
                     .insert(static_cast<std::uint64_t>(a) << 32 | static_cast<std::uint32_t>(b))
                     .second)
                return;
        }
        links_.emplace_back(u, v);
    }

    struct Scope {
        std::optional<std::string> name, label;  // the defaults of the vertices made in it
    };

    DotLexer lexer_;
    DotLexer::Token token_;
    bool strict_ = false, directed_ = false, weighted_ = false;
    std::vector<Scope> scopes_;
    std::vector<std::vector<std::int32_t>> collected_;  // the vertices of the open subgraphs
    std::unordered_map<std::string, std::int32_t> index_;
    std::vector<std::string> names_;
    std::vector<std::optional<std::string>> nameOf_, labelOf_;
    std::vector<std::pair<std::int32_t, std::int32_t>> links_;
    std::unordered_set<std::uint64_t> strictSeen_;
};

// The whole text, read so that the progress hears it and may cancel it.
std::string ReadText(const std::string& path, Progress* progress) {
    const WatchedFile file(path, progress);
    std::string text;
    std::error_code unknown;
    text.reserve(static_cast<std::size_t>(std::filesystem::file_size(path, unknown)) + 1);
    char buffer[1 << 16];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, read);
    file.throwIfCancelled();
    if (std::ferror(file.get()))
        throw Error(messages::UnreadableFile("a read failed"));
    return text;
}

}  // namespace

LinkList ReadDotFile(const std::string& path, Progress* progress) {
    return DotParser(ReadText(path, progress)).read();
}

}  // namespace netrel
