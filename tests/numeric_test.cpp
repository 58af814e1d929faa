// numeric_test.cpp: stepping, distances and random draws.
#include "match/numeric.h"

#include "fixtures.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Lists the values after each step, without the starting one; a walk that starts at its goal gives
// an empty list.
std::vector<int> walk(int from, int goal, double step)
{
    std::vector<int> values;
    for (int value = from; value != goal;) {
        value = stepToward(value, goal, step);
        values.push_back(value);
        // A step that never arrives would loop forever; the walk stops at 21 values and the
        // comparison then fails.
        if (values.size() > 20)
            break;
    }
    return values;
}

TEST(StepToward, ReachesTheGoalWithoutPassingIt)
{
    // The fraction is dropped at each step, not carried along: 10 - 2.5 = 7.5 becomes 7, then 4.5
    // becomes 4. From 1 the step would pass the goal, so it lands on 0.
    EXPECT_EQ(walk(10, 0, 2.5), (std::vector<int>{7, 4, 1, 0}));
    EXPECT_EQ(walk(0, 10, 2.5), (std::vector<int>{2, 4, 6, 8, 10}));
    EXPECT_EQ(walk(0, 10, 2.2), (std::vector<int>{2, 4, 6, 8, 10}));
    EXPECT_EQ(walk(0, 5, 2.0), (std::vector<int>{2, 4, 5}));
}

struct StepCase {
    int value, goal;
    double step;
    int expected;
};

TEST(StepToward, TruncatesFractionalStepsTowardZero)
{
    // Truncation goes toward zero, not down, so direction and sign matter: 100 goes up by 2.5 to
    // 102 but down to 97, -3 + 2.2 = -0.8 becomes 0, and -4 - 2.5 = -6.5 becomes -6.
    const StepCase cases[] = {
        {7, 7, 2.5, 7},       {7, 7, 1.0, 7},                    // already there
        {4, 5, 2.0, 5},       {4, 5, 2.5, 5},    {4, 5, 2.2, 5}, // one away: lands on it
        {100, 200, 2.5, 102}, {100, 0, 2.5, 97}, {100, 0, 2.2, 97}, {2, 0, 2.5, 0},
        {-3, 10, 2.2, 0},     {-3, 10, 2.5, 0},  {-2, 10, 2.5, 0},  {-4, -20, 2.5, -6},
        {3, -20, 2.2, 0},     {2, -20, 2.5, 0},  {10, 0, 1.0, 9},   {10, 20, 1.0, 11},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(stepToward(c.value, c.goal, c.step), c.expected)
            << c.value << " toward " << c.goal << " by " << c.step;
}

struct DistanceCase {
    int x1, y1, x2, y2, expected;
};

TEST(DistanceBetween, IsTheTruncatedEuclideanDistanceEitherWay)
{
    // Several pairs sit on either side of a whole number: (106, 106) is 149.9 long and gives 149,
    // (107, 106) is 150.6 and gives 150. Rounding to nearest would fail here.
    const DistanceCase cases[] = {
        {5, 5, 5, 5, 0},       {0, 0, 3, 4, 5},          {0, 0, 1, 1, 1},   {0, 0, 149, 1, 149}, {0, 0, 106, 106, 149},
        {0, 0, 107, 106, 150}, {-300, 20, 300, 20, 600}, {0, 0, 14, 0, 14}, {0, 0, 10, 11, 14},  {0, 0, 11, 11, 15},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        EXPECT_EQ(distanceBetween(c.x1, c.y1, c.x2, c.y2), c.expected);
        EXPECT_EQ(distanceBetween(c.x2, c.y2, c.x1, c.y1), c.expected);
    }
}

TEST(RandomUpTo, StaysWithinItsRangeAndFollowsTheUnseededSequence)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(randomUpTo(0), 0);
    // Both ends belong to the range, so randomUpTo(3) has four possible values, and 200 draws must
    // show each of them.
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        const int value = randomUpTo(3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        seen[value] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);

    // C defines an unseeded rand() to behave as after srand(1), so seed 1 stands for the unseeded
    // sequence. The bound is inclusive, hence % 4 for randomUpTo(3).
    srand(1);
    const int expected = rand() % 4;
    seedRandom(1);
    EXPECT_EQ(randomUpTo(3), expected);
}

// Libraries in the process draw from rand() too; the game's sequence must not
// move when they do, and must stay the C library's own.
TEST(RandomUpTo, KeepsTheCLibrarySequenceWhateverElseDrawsFromRand)
{
    constexpr int draws = 1000;
    // The library's draws are recorded beforehand, because the loop below disturbs rand() on
    // purpose.
    std::vector<int> library;
    srand(1);
    for (int i = 0; i < draws; ++i)
        library.push_back(rand() % 1000);

    seedRandom(1);
    for (int i = 0; i < draws; ++i) {
        // If the game shared this generator, it would lose a value here before each draw and
        // differ from the recorded list.
        rand();
        ASSERT_EQ(randomUpTo(999), library[i]) << "draw " << i;
    }
}

// The game's own generator against the C library's random_r on a state of
// the same 128 bytes: every draw equal, from a table of seeds, the large
// ones included (srandom takes 0 as 1).
TEST(RandomUpTo, DrawsExactlyWhatTheCLibraryGeneratorDrawsFromTheSameSeed)
{
    // The large seeds lie around 2^31, where a seed stops fitting a signed 32-bit integer, and at
    // the unsigned maximum.
    const unsigned seeds[] = {1, 0, 2, 12345, 2147483646, 2147483647, 2147483648u, 4294967295u};
    for (const unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        char state[128];
        // initstate_r needs this structure zeroed beforehand. It then keeps pointers into `state`,
        // so both must live as long as the draws.
        random_data data{};
        initstate_r(seed, state, sizeof state, &data);
        seedRandom(seed);
        for (int i = 0; i < 2000; ++i) {
            int32_t library = 0;
            random_r(&data, &library);
            // The modulus is RAND_MAX because RAND_MAX + 1 would overflow an int. It leaves each
            // draw as it is, except RAND_MAX itself, which becomes 0.
            ASSERT_EQ(randomUpTo(RAND_MAX - 1), library % RAND_MAX) << "draw " << i;
        }
    }
}

} // namespace
