// trace_show.cpp: a replay's passes paced by their recorded ticks and shown in the game's window.
#include "trace/trace_show.h"

#include "platform/platform_virtual.h"
#include "platform/sdl_output.h"
#include "sys/monotonic_clock.h"

#include <cstdlib>

namespace {

// Real time and recorded ticks at one pass, from which later passes are timed.
struct RecordedPace {
    bool anchored = false;
    int64_t anchorNs = 0;
    Uint32 anchorTicks = 0;
    Uint32 lastTicks = 0; // at the start of the pass before
};

RecordedPace pace;

void anchorAt(int64_t nowNs, Uint32 ticks)
{
    pace.anchored = true;
    pace.anchorNs = nowNs;
    pace.anchorTicks = ticks;
}

void takeWindowEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if ((event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) || event.type == SDL_QUIT)
            std::exit(0);
        outputNoteEvent(event);
    }
}

void waitForRecordedTime()
{
    takeWindowEvents();
    const Uint32 ticks = virtualPlatform.ticks;
    const int64_t now = monotonicNow();
    const bool moved = ticks != pace.lastTicks;
    pace.lastTicks = ticks;
    if (!pace.anchored) {
        anchorAt(now, ticks);
        return;
    }
    if (!moved)
        return;
    const int64_t due = pace.anchorNs + int64_t{static_cast<Uint32>(ticks - pace.anchorTicks)} * nsPerMs;
    // A watch this far behind its recording (a slow machine) keeps the pace
    // from where it is, as the frame schedule does.
    if (now - due > outputMaxLagNs)
        anchorAt(now, ticks);
    else
        sleepUntil(due);
}

// Escape is looked for during the pause after a goal too.
void pause(Uint32 ms)
{
    outputPause(ms, [] {
        takeWindowEvents();
        return true;
    });
}

constexpr VirtualViewer window{outputFrameChanges, outputShowFrame, outputPlaySound, pause};

} // namespace

void startShowing(Trace& trace)
{
    trace.drawEveryPass = true;
    trace.beforePass = waitForRecordedTime;
    virtualPlatform.drawFrames = true;
    virtualPlatform.viewer = &window;
}
