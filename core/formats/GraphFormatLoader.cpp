// ReadGraphFormatFile through the module of the format readers, loaded on first use.

#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeclaredCounts.h"
#include "Error.h"
#include "GraphFile.h"
#include "GraphFormatModule.h"
#include "GraphFormats.h"
#include "Messages.h"

#if !defined(NETREL_FORMATS_FROM_BINDIR) || !defined(NETREL_FORMATS_BUILT) || \
    !defined(NETREL_BUILD_DIR)
#error "the build names where the graph format module is installed and built"
#endif

namespace netrel {
namespace {

using Entry = void (*)(const char*, int, ModuleReading*);

// Installed, the module lies under the library directory beside the program's own directory;
// a program in the build tree takes the module built with it.
std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        return {};
    std::vector<std::filesystem::path> places;
    places.push_back(program.parent_path() / NETREL_FORMATS_FROM_BINDIR);
    if (program.string().starts_with(NETREL_BUILD_DIR "/"))
        places.emplace_back(NETREL_FORMATS_BUILT);
    return places;
}

// The module's entry, or why there is none.
struct Module {
    Entry entry = nullptr;
    std::string failure;
};

Module LoadModule() {
    Module module;
    for (const std::filesystem::path& place : ModulePlaces()) {
        // Kept loaded for the rest of the run: igraph keeps global state.
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            module.entry = reinterpret_cast<Entry>(dlsym(handle, kGraphFormatEntry));
        if (module.entry)
            return module;
        if (module.failure.empty())
            module.failure = dlerror();
    }
    if (module.failure.empty())
        module.failure = "the program's own path is unknown";
    return module;
}

Entry ModuleEntry() {
    static const Module module = LoadModule();
    if (!module.entry)
        throw Error(messages::FormatReadersMissing(module.failure));
    return module.entry;
}

// An empty file is refused by its own name: the readers would call it a syntax error.
void RequireSomeText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char c;
    while (in.get(c)) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return;
    }
    throw Error(messages::kEmptyGraphFile);
}

// Names that are not valid UTF-8 would pass into every text written of the graph.
void RequireUtf8Names(const LinkList& list) {
    for (std::size_t v = 0; v < list.names.size(); ++v) {
        if (!IsValidUtf8(list.names[v]))
            throw Error(messages::NameNotUtf8(static_cast<long long>(v) + 1));
    }
}

}  // namespace

LinkList ReadGraphFormatFile(const std::string& path, GraphFormat format,
                             std::int64_t maxVertexCount, Progress* progress) {
    RequireReadableFile(path);
    RequireSomeText(path);
    // A file read twice (checked, then read) shows each reading as half of the progress.
    const bool checked = format == GraphFormat::Pajek || format == GraphFormat::Dimacs;
    PartProgress checking(progress, 0, 1, 2);
    PartProgress readingProgress(progress, checked ? 1 : 0, checked ? 1 : 2, 2);
    std::vector<std::string> notes = CheckDeclaredCounts(path, format, maxVertexCount, &checking);
    ModuleReading reading;
    reading.progress = &readingProgress;
    ModuleEntry()(path.c_str(), static_cast<int>(format), &reading);
    if (reading.cancelled)
        throw Cancelled();
    if (reading.refused)
        throw Error(reading.message);
    if (reading.failed)
        throw std::runtime_error(reading.message);
    LinkList list = std::move(reading.links);
    if (list.vertexCount == 0)
        throw Error(messages::kNoVertices);
    if (list.vertexCount > maxVertexCount)
        throw Error(TooManyVertices(list.vertexCount, maxVertexCount));
    RequireUtf8Names(list);
    list.placeKind = PlaceKind::Link;
    list.notes.insert(list.notes.end(), notes.begin(), notes.end());
    return list;
}

}  // namespace netrel
