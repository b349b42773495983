// Every text the integer reader accepts comes back as the same value from its plain decimal
// form; every text it refuses raises the integer-conversion error naming the text unchanged.

#include <cstdint>

#include "Error.h"
#include "FuzzCheck.h"
#include "IntegerText.h"
#include "Messages.h"

using namespace netrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> parsed = ParseInteger(text);
    try {
        const std::int32_t value = TextToInteger(text);
        fuzz::Check(parsed == value, "TextToInteger differs from ParseInteger", text);
        const std::string canonical = IntegerToText(value);
        fuzz::Check(ParseInteger(canonical) == value, "the decimal form reads back otherwise",
                    canonical);
    } catch (const Error& error) {
        fuzz::Check(!parsed, "an accepted text raised an error", text);
        fuzz::Check(error.message() == messages::InvalidInteger(text), "wrong message",
                    error.message());
    }
    return 0;
}
