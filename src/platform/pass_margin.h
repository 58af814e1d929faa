// pass_margin.h: how long before a frame's deadline a pass must start to be ready on time.
//
// Learned from the passes themselves, each timed from the wake-up it planned
// to its frame being ready to show, so a late wake-up counts as well as the
// work: the margin is the 99th percentile of the last passMarginWindow of
// them with a quarter more, so that a rare slow pass does not widen it, while
// wake-ups late every second or so, or a machine slow throughout, do. It is
// never below a floor, which keeps a quick machine clear of the odd late
// wake-up, never above one frame, and passMarginStartNs until a pass is timed.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t passMarginWindow = 300; // five seconds of passes
constexpr int64_t passMarginFloorNs = 500'000;
constexpr int64_t passMarginStartNs = 4'000'000;

struct PassMargin {
    int64_t passNs[passMarginWindow]{}; // a ring, oldest overwritten first
    size_t count = 0;                   // how many of them hold a time
    size_t next = 0;                    // where the next time goes
};

void notePassTime(PassMargin& margin, int64_t passNs);

// How long before the deadline the next pass is to start.
int64_t passMarginNs(const PassMargin& margin);
