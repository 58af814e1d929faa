// frame_pacer_test.cpp: the 60 Hz schedule, checked against a virtual clock.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t second = 1'000'000'000;
constexpr int64_t start = 5 * second + 123;

// The exact n-th point of a 60 Hz grid anchored at `anchor`, in integer nanoseconds.
int64_t grid(int64_t anchor, int64_t n) { return anchor + n * second / 60; }

TEST(FramePacer, AsksForAnExactSixtyHertzGridThatDoesNotDrift)
{
    FramePacer pacer;
    int64_t now = start;
    for (int64_t n = 1; n <= 60 * 600; ++n) {
        const int64_t deadline = nextFrameDeadline(pacer, now);
        ASSERT_EQ(deadline, grid(start, n)) << "frame " << n;
        now = deadline + 150'000; // every wake-up is a little late
    }
    // Ten minutes of frames end exactly ten minutes after the start.
    EXPECT_EQ(grid(start, 60 * 600), start + 600 * second);
}

TEST(FramePacer, KeepsTheGridAfterALateFrame)
{
    FramePacer pacer;
    nextFrameDeadline(pacer, start);
    // The second frame's work overruns by two and a half frames.
    const int64_t late = grid(start, 1) + 5 * second / 2 / 60;
    EXPECT_EQ(nextFrameDeadline(pacer, late), grid(start, 2)); // already past: shown at once
    EXPECT_EQ(nextFrameDeadline(pacer, late + 1000), grid(start, 3));
    EXPECT_EQ(nextFrameDeadline(pacer, grid(start, 3)), grid(start, 4));
}

TEST(FramePacer, StartsAFreshGridAfterAStall)
{
    FramePacer pacer;
    nextFrameDeadline(pacer, start);
    // A one-second pause after a goal: far more than a few frames behind.
    const int64_t resumed = grid(start, 1) + second;
    EXPECT_EQ(nextFrameDeadline(pacer, resumed), resumed);
    EXPECT_EQ(nextFrameDeadline(pacer, resumed + 2000), grid(resumed, 1));
    EXPECT_EQ(nextFrameDeadline(pacer, grid(resumed, 1)), grid(resumed, 2));
}

TEST(FramePacer, ToleratesAFewFramesOfLagBeforeReanchoring)
{
    FramePacer within;
    nextFrameDeadline(within, start);
    const int64_t nearLimit = grid(start, 2) + framePacerMaxLag * second / 60;
    EXPECT_EQ(nextFrameDeadline(within, nearLimit), grid(start, 2));

    FramePacer beyond;
    nextFrameDeadline(beyond, start);
    EXPECT_EQ(nextFrameDeadline(beyond, nearLimit + 1), nearLimit + 1);
}

} // namespace
