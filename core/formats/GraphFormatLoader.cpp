// ReadGraphFormatFile through the module of the format readers, loaded on first use.

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Error.h"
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

}  // namespace

LinkList ReadGraphFormatFile(const std::string& path, GraphFormat format) {
    ModuleReading reading;
    ModuleEntry()(path.c_str(), static_cast<int>(format), &reading);
    if (reading.refused)
        throw Error(reading.message);
    if (reading.failed)
        throw std::runtime_error(reading.message);
    LinkList list = std::move(reading.links);
    list.placeKind = PlaceKind::Link;
    return list;
}

}  // namespace netrel
