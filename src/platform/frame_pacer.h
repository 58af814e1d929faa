// frame_pacer.h: the steady 60 Hz schedule on which frames are shown.
//
// Deadlines lie on an exact grid anchor + n/60 s, computed from the frame
// count so that rounding never accumulates. A frame shown late keeps the grid;
// one that has fallen more than `framePacerMaxLag` frames behind (a goal's
// one-second pause, a stalled machine) starts a fresh grid from now instead of
// racing through the frames it missed.
#pragma once

#include "sys/monotonic_clock.h"

#include <cstdint>

constexpr int framesPerSecond = 60;
constexpr int64_t frameNs = nsPerSecond / framesPerSecond; // one frame, rounded down
constexpr int64_t framePacerMaxLag = 4;
constexpr int64_t framePacerMaxLagNs = framePacerMaxLag * nsPerSecond / framesPerSecond;

struct FramePacer {
    bool started = false;
    int64_t anchorNs = 0;
    int64_t frameCount = 0;
};

// The monotonic time, in nanoseconds, at which the next frame is due, given
// the time now. A deadline at or before `nowNs` means: show it at once.
int64_t nextFrameDeadline(FramePacer& pacer, int64_t nowNs);
