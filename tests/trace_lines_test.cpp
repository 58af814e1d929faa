// trace_lines_test.cpp: a trace line writes each number exactly as printf writes it, and always fits.
#include "fixtures.h"
#include "platform/virtual/platform_virtual.h"
#include "trace/trace_lines.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

std::string stateLine(unsigned long long step)
{
    // formatState returns how many characters it wrote, and the string is built from that count,
    // so it doesn't rely on a terminating zero.
    char line[maxTraceLineLength];
    return std::string(line, formatState(line, step));
}

// The value written after "key": in the line, up to the next comma, bracket or brace.
std::string valueOf(const std::string& line, const std::string& key)
{
    // The quotes and colon make the whole key match, not the tail of a longer one. A key that
    // occurs more than once gives its first value.
    const size_t start = line.find("\"" + key + "\":");
    if (start == std::string::npos)
        return "<absent>";
    // The 3 covers two quotes and the colon: for "step" the value starts 4 + 3 = 7 characters on.
    const size_t from = start + key.size() + 3;
    // An opening bracket doesn't end the value, so a list comes back as the bracket and its first
    // number, such as [-32768.
    return line.substr(from, line.find_first_of(",]}", from) - from);
}

std::string printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The shortest form would write 0.1 for 0.10000000000000001, and a reader of old traces would see other digits.
TEST(TraceLines, WritesDoublesWithPrintfsSeventeenDigits)
{
    resetMatch();
    std::vector<double> values = {
        0.0,    -0.0,    0.1,     1.0 / 3,  -M_PI,     1e-5, 1e-4, 1e16, 1e17, 123456789012345678.0,
        5e-324, DBL_MIN, DBL_MAX, INFINITY, -INFINITY, NAN,  -NAN};
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937_64 bits(14);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t pattern = bits();
        // Raw bits used as a double reach exponents of every size, as well as subnormals and NaNs,
        // which evenly spread values would hardly touch.
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        values.push_back(value);
        // These are angles like those of real shots, from offsets of -350 to 349 and -300 to 299.
        values.push_back(std::atan2(static_cast<double>(i % 700) - 350, static_cast<double>(i / 7 % 600) - 300));
    }
    for (const double value : values) {
        SCOPED_TRACE(value);
        match.shotAngle = value;
        match.shotDrift = -value;
        const std::string line = stateLine(1);
        // Comparing text tells -0 from 0 and lets a NaN match itself, neither of which comparing
        // doubles would do.
        ASSERT_EQ(valueOf(line, "shotAngle"), printed("%.17g", value));
        ASSERT_EQ(valueOf(line, "shotDrift"), printed("%.17g", -value));
    }
}

struct IntegerCase {
    const char* key;
    std::string expected;
};

// Every kind of integer at the end of its range, and the widest line there can be.
TEST(TraceLines, WritesIntegersAtTheirLimitsAndTheWidestLineFits)
{
    resetMatch();
    virtualPlatform.ticks = UINT32_MAX;
    virtualPlatform.delayMs = UINT32_MAX;
    match.clockBase = UINT32_MAX;
    match.minutes = INT32_MIN;
    match.redScore = INT32_MAX;
    // This prints as -2.2250738585072014e-308, 24 characters, the most that 17 significant digits
    // can take: sign, digits, point and a three-digit negative exponent.
    match.shotAngle = -DBL_MIN;
    match.shotDrift = -DBL_MIN;
    match.introShown = true;
    match.topGoalRect.x = INT16_MIN;
    for (RedPlayer& player : match.redTeam)
        player = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    for (YellowPlayer& player : match.yellowTeam)
        player = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    // The count must be at its maximum along with the values, so that the list of sounds is as
    // long as it can be.
    virtualPlatform.soundCount = maxRecordedSounds;
    for (int& sound : virtualPlatform.sounds)
        sound = INT_MIN;
    const std::string line = stateLine(ULLONG_MAX);
    const IntegerCase cases[] = {{"step", "18446744073709551615"},
                                 {"ticks", "4294967295"},
                                 {"clockBase", "4294967295"},
                                 {"delayMs", "4294967295"},
                                 {"minutes", "-2147483648"},
                                 {"redScore", "2147483647"},
                                 {"introShown", "1"},
                                 {"waiting", "1"},
                                 {"matchOver", "0"},
                                 {"topGoalRect", "[-32768"},
                                 {"distGoal", "-2147483648"},
                                 {"sounds", "[-2147483648"}};
    for (const IntegerCase& c : cases)
        EXPECT_EQ(valueOf(line, c.key), c.expected) << c.key;
    EXPECT_LT(line.size(), maxTraceLineLength);
    // The closing brackets and newline show that the line was written to its end.
    EXPECT_EQ(line.substr(line.size() - 4), "}]}\n");
}

TEST(TraceLines, WritesTheExitLine)
{
    char line[maxTraceLineLength];
    // The step is above 4294967295, so a count cut to 32 bits would print differently.
    EXPECT_EQ(std::string(line, formatExit(line, 0, 123456789012ULL)), "{\"exit\":0,\"step\":123456789012}\n");
}

} // namespace
