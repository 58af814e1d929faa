// pass_margin_test.cpp: the margin before a frame's deadline, learned from scripted pass times.
#include "platform/pass_margin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int64_t ms = 1'000'000;
// Integer division gives 16,666,666 ns, the fraction dropped.
constexpr int64_t frame = 1'000'000'000 / 60;

// `count` passes in a row, each taking `passNs`.
struct PassRun {
    size_t count;
    int64_t passNs;
};

struct MarginCase {
    const char* name;
    std::vector<PassRun> passes; // oldest first
    int64_t marginNs;
};

const MarginCase cases[] = {
    {"one pass is all it knows", {{1, 3 * ms}}, 3 * ms + 3 * ms / 4},
    {"steady passes get a quarter more", {{300, 2 * ms}}, 2 * ms + 2 * ms / 4},
    {"quick passes still get the floor", {{300, ms / 4}}, passMarginFloorNs},
    {"three slow passes in five seconds are outliers", {{297, 2 * ms}, {3, 10 * ms}}, 2 * ms + 2 * ms / 4},
    {"four are not", {{296, 2 * ms}, {4, 10 * ms}}, 10 * ms + 10 * ms / 4},
    {"slow ones mixed in count the same", {{150, 2 * ms}, {4, 10 * ms}, {146, 2 * ms}}, 10 * ms + 10 * ms / 4},
    {"of a few passes, the slowest counts", {{9, 2 * ms}, {1, 10 * ms}}, 10 * ms + 10 * ms / 4},
    {"passes longer than a frame ask for a frame", {{300, 20 * ms}}, frame},
    {"a slow stretch is kept while it fills the window", {{300, 8 * ms}, {296, ms}}, 8 * ms + 8 * ms / 4},
    {"and forgotten once it has left it", {{300, 8 * ms}, {297, ms}}, ms + ms / 4},
    {"a machine that slows down is followed", {{300, ms}, {300, 4 * ms}}, 4 * ms + 4 * ms / 4},
};

TEST(PassMargin, StartsCautiousBeforeAnyPassIsTimed)
{
    const PassMargin margin;
    EXPECT_EQ(passMarginNs(margin), passMarginStartNs);
    EXPECT_GE(passMarginStartNs, passMarginFloorNs);
}

TEST(PassMargin, FollowsAHighPercentileOfRecentPasses)
{
    for (const MarginCase& c : cases) {
        // Each case learns from nothing, so passes of an earlier case cannot linger in its window.
        PassMargin margin;
        for (const PassRun& run : c.passes)
            for (size_t n = 0; n < run.count; ++n)
                notePassTime(margin, run.passNs);
        EXPECT_EQ(passMarginNs(margin), c.marginNs) << c.name;
    }
}

} // namespace
