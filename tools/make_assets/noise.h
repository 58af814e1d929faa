// noise.h: a small fixed-seed generator, so every run of the generator draws the same grass and hiss.
#pragma once

#include <cstdint>

struct NoiseSource {
    uint64_t state; // any non-zero seed
};

// xorshift64*: tiny, and the same on every machine. Uniform in [-1, 1).
inline double nextNoise(NoiseSource& source)
{
    source.state ^= source.state >> 12;
    source.state ^= source.state << 25;
    source.state ^= source.state >> 27;
    uint64_t value = source.state * 0x2545F4914F6CDD1DULL;
    return static_cast<double>(value >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}
