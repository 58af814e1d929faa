// frame_pacer.cpp: deadlines of the 60 Hz frame schedule.
#include "platform/frame_pacer.h"

namespace {

int64_t gridPoint(const FramePacer& pacer, int64_t frame)
{
    // Multiplies before dividing: frame 3 lands at 50,000,000 ns, where three rounded frames would
    // give 49,999,998.
    return pacer.anchorNs + frame * nsPerSecond / framesPerSecond;
}

void anchorAt(FramePacer& pacer, int64_t nowNs)
{
    pacer.started = true;
    pacer.anchorNs = nowNs;
    pacer.frameCount = 0;
}

} // namespace

int64_t nextFrameDeadline(FramePacer& pacer, int64_t nowNs)
{
    if (!pacer.started)
        anchorAt(pacer, nowNs);
    ++pacer.frameCount;
    const int64_t deadline = gridPoint(pacer, pacer.frameCount);
    if (nowNs - deadline > framePacerMaxLagNs) {
        // The new anchor counts as frame 0, so the next call's deadline lies one frame after this
        // `nowNs`.
        anchorAt(pacer, nowNs);
        return nowNs;
    }
    return deadline;
}
