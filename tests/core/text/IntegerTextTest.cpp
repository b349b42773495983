/*
 * Pins down which strings become a 32-bit integer and how integers are written back. Tables of
 * accepted and refused forms run through ParseInteger, which answers a refusal with an empty
 * optional; TextToInteger is called just for the message of the error it raises.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ErrorOf.h"
#include "IntegerText.h"

namespace netrel {
namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

TEST(TextToInteger, AcceptsTheTypedForms) {
    // A minus sign negates the 32-bit pattern with wraparound: $FFFFFFFF is -1, so -$FFFFFFFF
    // gives 1, while -$80000000 stays INT32_MIN.
    const Accepted cases[] = {
        // decimal, signs, leading spaces and zeros
        {"0", 0},
        {"12", 12},
        {" 12", 12},
        {"   7", 7},
        {"+5", 5},
        {"-5", -5},
        {" -5", -5},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0002147483647", 2147483647},
        // hexadecimal prefixes
        {"$A", 10},
        {"$a", 10},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"-$10", -16},
        {"+$10", 16},
        {" $FF", 255},
        // the 32-bit pattern is signed; leading zeros are not significant
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"-$FFFFFFFF", 1},
        {"$000000001", 1},
        {"$0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), std::optional<std::int32_t>(c.value)) << c.text;
    }
}

TEST(TextToInteger, RefusesEverythingElse) {
    // Spaces may lead but not trail, and a tab is no substitute. Decimal stops at the signed
    // range, so 2147483648 fails, whereas hexadecimal may fill all 32 bits and fails first at
    // $100000000.
    const char* refused[] = {
        "",      " ",   "+",   "-",   "12 ",        "1e3",         "1.0",
        "1,0",   "--1", "+-1", "- 1", "2147483648", "-2147483649", "99999999999999999999",
        "$",     "0x",  "x",   "$G",  "$100000000", "0x1 ",        "1x10",
        "00x10", "$-1", "\t1", "1\n", "abc",        "١",
    };
    for (const char* text : refused)
        EXPECT_FALSE(ParseInteger(text).has_value()) << text;
}

TEST(TextToInteger, ErrorCarriesTheUntrimmedText) {
    EXPECT_EQ(testing::ErrorOf([] { TextToInteger(" 12 "); }),
              "' 12 ' is not a valid integer value");
}

TEST(IntegerToText, WritesPlainDecimal) {
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(320000), "320000");
    EXPECT_EQ(IntegerToText(-16), "-16");
    // INT64_MIN has no positive counterpart in 64 bits, so negating it before writing its digits
    // would overflow.
    EXPECT_EQ(IntegerToText(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace netrel
