#pragma once

#include <gtest/gtest.h>

#include <cmath>

namespace netrel::testing {

// actual within tolerance of expected, relative to expected.
inline void ExpectRelativelyNear(long double actual, long double expected, long double tolerance) {
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
        << "actual " << static_cast<double>(actual) << ", expected "
        << static_cast<double>(expected);
}

}  // namespace netrel::testing
