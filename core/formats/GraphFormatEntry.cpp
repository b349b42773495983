// The entry of the graph format module: no exception crosses into the program that loaded it.

#include <exception>

#include "Error.h"
#include "GraphFormatModule.h"
#include "GraphFormats.h"

// The C linkage and default visibility keep the name findable for dlsym.
extern "C" __attribute__((visibility("default"))) void netrel_read_graph_format_file(
    const char* path, int format, netrel::ModuleReading* out) {
    using netrel::GraphFormat;
    try {
        const auto which = static_cast<GraphFormat>(format);
        out->links = which == GraphFormat::Dot ? netrel::ReadDotFile(path, out->progress)
                                               : netrel::ReadIgraphFile(path, which, out->progress);
    } catch (const netrel::Cancelled&) {
        // failed is set in every handler; cancelled or refused beside it tells the caller which
        // exception to raise again, and failed alone becomes a runtime_error.
        out->failed = out->cancelled = true;
    } catch (const netrel::Error& error) {
        out->failed = out->refused = true;
        // The text is stored in out, since the exception ends with its handler.
        out->message = error.message();
    } catch (const std::exception& error) {
        out->failed = true;
        out->message = error.what();
    }
}
