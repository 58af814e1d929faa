// numeric.cpp: stepping, distances and random draws for the rules.
#include "match/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The rules' own generator: the additive feedback generator of the C library's
// random(), on a state of 31 words with feedback from 3 words back, seeded as
// srandom(seed) seeds it, so that its draws are exactly those of a rand() that
// was never seeded. rand() itself shares its state with the whole process, and
// libraries draw from it too (PulseAudio's client library takes a dozen values
// at start-up when it makes its runtime directory), so the game's draws, and a
// replay of a recorded match, would depend on the sound setup; nor has every C
// library this generator.
constexpr int stateWords = 31;
constexpr int feedbackDistance = 3;
constexpr int warmUpDraws = 10 * stateWords;
constexpr unsigned unseededSeed = 1;

struct Generator {
    uint32_t state[stateWords];
    int front; // the word that takes the sum
    int rear;  // the word added to it
    bool seeded;
};

Generator generator;

// The seed's spread over the state: each word 16807 times the one before,
// modulo 2^31 - 1, by Schrage's method; the seed itself is taken as a signed
// 32-bit word, as the C library takes it, so a seed beyond 2^31 starts negative.
int32_t nextSeedWord(int32_t word)
{
    constexpr int64_t multiplier = 16807;
    constexpr int64_t modulus = 2147483647;
    constexpr int64_t quotient = modulus / multiplier;  // 127773
    constexpr int64_t remainder = modulus % multiplier; // 2836
    const int64_t next = multiplier * (word % quotient) - remainder * (word / quotient);
    return static_cast<int32_t>(next < 0 ? next + modulus : next);
}

int32_t nextDraw()
{
    uint32_t& sum = generator.state[generator.front];
    sum += generator.state[generator.rear];
    generator.front = (generator.front + 1) % stateWords;
    generator.rear = (generator.rear + 1) % stateWords;
    return static_cast<int32_t>(sum >> 1);
}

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
    int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
    generator.state[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < stateWords; ++i) {
        word = nextSeedWord(word);
        generator.state[i] = static_cast<uint32_t>(word);
    }
    generator.front = feedbackDistance;
    generator.rear = 0;
    for (int i = 0; i < warmUpDraws; ++i)
        nextDraw();
    generator.seeded = true;
}

// The next draw seeds the state afresh, as the first one after start-up does.
void restartRandom() { generator.seeded = false; }

int randomUpTo(int n)
{
    if (!generator.seeded)
        seedRandom(unseededSeed);
    return nextDraw() % (n + 1);
}
