// Real text with either separator: an accepted text's value, written out and read back, stays
// within 1e-14 of itself, as extended value and as stored double; only the project's own
// error escapes, and a refused text is named unchanged.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "Error.h"
#include "FuzzCheck.h"
#include "Messages.h"
#include "RealText.h"

using namespace netrel;

namespace {

void CheckRoundTrip(long double value, char separator) {
    const std::string written = RealToText(value, separator);
    const long double back = TextToReal(written, separator);
    if (std::fabs(value) < LDBL_MIN) {
        fuzz::Check(back == 0, "a value below the range is not written as 0", written);
        return;
    }
    fuzz::Check(std::fabs(back - value) <= 1e-14L * std::fabs(value), "round trip drifts", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    const char separator = bytes.byte() % 2 ? ',' : '.';
    const std::string_view text = bytes.rest();
    long double value;
    try {
        value = TextToReal(text, separator);
    } catch (const Error& error) {
        fuzz::Check(error.message() == messages::InvalidFloat(text), "wrong message",
                    error.message());
        return 0;
    }
    fuzz::Check(std::isfinite(value), "an accepted text is not finite", text);
    CheckRoundTrip(value, separator);
    try {
        CheckRoundTrip(StoreDouble(value), separator);
    } catch (const Error& error) {
        fuzz::Check(error.message() == messages::kFloatOverflow, "wrong store message",
                    error.message());
        fuzz::Check(std::fabs(value) > DBL_MAX, "a double-range value overflowed", text);
    }
    return 0;
}
