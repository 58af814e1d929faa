// numeric.cpp: stepping, distances and random draws for the rules.
#include "match/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The size of the C library's own state for rand(): with it and seed 1 the
// draws are exactly those of a rand() that was never seeded.
constexpr size_t generatorStateSize = 128;
constexpr unsigned unseededSeed = 1;

// A generator of the game's own. rand() shares its state with the whole
// process, and libraries draw from it too (PulseAudio's client library takes
// a dozen values at start-up when it makes its runtime directory), so the
// game's draws, and a replay of a recorded match, would depend on the sound
// setup.
struct Generator {
    char state[generatorStateSize];
    random_data data;
    bool seeded;
};

Generator generator;

} // namespace

int stepToward(int value, int goal, double step)
{
    if (value < goal)
        return std::min(static_cast<int>(value + step), goal);
    if (goal < value)
        return std::max(static_cast<int>(value - step), goal);
    return value;
}

int distanceBetween(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return static_cast<int>(std::sqrt(std::pow(dx, 2) + std::pow(dy, 2)));
}

void seedRandom(unsigned seed)
{
    generator.data = random_data{};
    initstate_r(seed, generator.state, sizeof generator.state, &generator.data);
    generator.seeded = true;
}

// The next draw seeds the state afresh, as the first one after start-up does.
void restartRandom() { generator.seeded = false; }

int randomUpTo(int n)
{
    if (!generator.seeded)
        seedRandom(unseededSeed);
    int32_t value = 0;
    random_r(&generator.data, &value);
    return value % (n + 1);
}
