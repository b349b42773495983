/*
 * Streams a GraphML file through libxml2's pull reader and throws an Error at the first structural
 * fault it meets. CheckGraphMLStructure hands each node the reader stops at to one Structure,
 * whose element() picks the check by tag name. Structure gathers the ids of numeric keys and of
 * nodes as they pass, so a value is checked against the keys already seen, while a link to a node
 * not yet seen waits in pending_ until finish().
 */
#include "GraphMLStructure.h"

#include <libxml/xmlreader.h>

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Error.h"
#include "Messages.h"

namespace netrel {
namespace {

struct ReaderCloser {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
struct TextFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, TextFree>;

// libxml2's read callback: the number of bytes, 0 at the end, -1 on failure. A read that fails
// after some bytes hands those over first; the failure is reported once a call gets none.
int ReadFromFile(void* file, char* buffer, int size) {
    const std::size_t read =
        std::fread(buffer, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(file));
    return read == 0 && std::ferror(static_cast<std::FILE*>(file)) ? -1 : static_cast<int>(read);
}

// The structure's own messages are the only ones wanted; libxml2's go nowhere.
void IgnoreXmlError(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

std::string Attribute(xmlTextReader* reader, const char* name) {
    const XmlText value(xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name)));
    return value ? reinterpret_cast<const char*>(value.get()) : std::string();
}

// Matches start tags alone, so an element is not met again at its end tag. The local name leaves
// out a namespace prefix, so "g:node" counts as "node" too.
bool IsElement(xmlTextReader* reader, std::string_view name) {
    const xmlChar* local = xmlTextReaderConstLocalName(reader);
    return xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT && local &&
           name == reinterpret_cast<const char*>(local);
}

// Whether igraph reads the text as a number of the type: all of it (spaces aside) one number
// within the type's range.
bool ReadsAsNumber(const std::string& text, std::string_view type) {
    // The fixed "C" locale keeps the decimal point a point, whatever locale the process has set.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    errno = 0;
    if (type == "double" || type == "float")
        strtod_l(text.c_str(), &end, c);
    else
        strtoll_l(text.c_str(), &end, 10, c);
    // "1.5" as an int stops strtoll at the point, short of the text's end, and is refused; "12 "
    // passes once the space is skipped.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    return errno != ERANGE && *end == '\0';
}

class Structure {
  public:
    explicit Structure(xmlTextReader* reader) : reader_(reader) {}

    // The conditions do work of their own: ++graphs_ counts the graphs, and insert() declares the
    // node, its false result meaning that the id was there already.
    void element() {
        if (IsElement(reader_, "key"))
            key();
        else if (IsElement(reader_, "graph") && ++graphs_ > 1)
            refuse(messages::kSecondGraph);
        else if (IsElement(reader_, "node") && !declared_.insert(Attribute(reader_, "id")).second)
            refuse(messages::NodeDeclaredTwice(Attribute(reader_, "id")));
        else if (IsElement(reader_, "edge"))
            edge();
        else if (IsElement(reader_, "data"))
            data();
    }

    // Links may come before the nodes they name: those are settled at the end.
    void finish() const {
        for (const auto& [id, line] : pending_) {
            if (!declared_.count(id))
                throw Error(messages::AtLine(line, messages::NodeNotDeclared(id)));
        }
    }

  private:
    void key() {
        const std::string type = Attribute(reader_, "attr.type");
        if (type == "double" || type == "float" || type == "int" || type == "long")
            numericKeys_[Attribute(reader_, "id")] = type;
    }

    void edge() {
        for (const char* end : {"source", "target"}) {
            std::string id = Attribute(reader_, end);
            if (!declared_.count(id))
                pending_.emplace(std::move(id), line());
        }
    }

    void data() {
        const std::string key = Attribute(reader_, "key");
        const auto type = numericKeys_.find(key);
        if (type == numericKeys_.end())
            return;
        const long long at = line();
        const XmlText text(xmlTextReaderReadString(reader_));
        const std::string value = text ? reinterpret_cast<const char*>(text.get()) : "";
        if (!ReadsAsNumber(value, type->second))
            throw Error(
                messages::AtLine(at, messages::AttributeValueUnreadable(key, type->second, value)));
    }

    long long line() const { return xmlGetLineNo(xmlTextReaderCurrentNode(reader_)); }

    [[noreturn]] void refuse(std::string_view problem) const {
        throw Error(messages::AtLine(line(), problem));
    }

    xmlTextReader* reader_;
    int graphs_ = 0;
    std::unordered_set<std::string> declared_;
    // Node id -> line of the first link that named it before its declaration. An entry stays when
    // the node turns up later; finish() then finds it declared and passes over it.
    std::unordered_map<std::string, long long> pending_;
    std::unordered_map<std::string, std::string> numericKeys_;
};

}  // namespace

// The reader gets no close callback, so the file stays open and remains the caller's to close.
void CheckGraphMLStructure(std::FILE* file) {
    const std::unique_ptr<xmlTextReader, ReaderCloser> reader(
        xmlReaderForIO(ReadFromFile, nullptr, file, nullptr, nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader)
        return;
    xmlTextReaderSetErrorHandler(reader.get(), IgnoreXmlError, nullptr);
    Structure structure(reader.get());
    int status;
    while ((status = xmlTextReaderRead(reader.get())) == 1)
        structure.element();
    // Status 0 is the end of a well-formed document. After an XML error the rest of the nodes are
    // unknown, so settling the pending links then would blame some that may be declared further
    // on.
    if (status == 0)
        structure.finish();
}

}  // namespace netrel
