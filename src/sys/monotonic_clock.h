// monotonic_clock.h: the machine's monotonic clock in nanoseconds, and sleeping to a point on it.
//
// Sleeping to an absolute point, not for a span, means wake-up latency never
// shifts the deadlines after it.
#pragma once

#include <cstdint>

constexpr int64_t nsPerMs = 1'000'000;
constexpr int64_t nsPerSecond = 1'000'000'000;

int64_t monotonicNow();
void sleepUntil(int64_t deadlineNs);

// Sleeps `spanNs` from now in slices of at most `sliceNs`, calling `between`
// before each, all to one absolute end; stops early when `between` returns false.
void sleepInSlices(int64_t spanNs, int64_t sliceNs, bool (*between)());
