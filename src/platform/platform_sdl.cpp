// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/monotonic_clock.h"
#include "platform/pending_events.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/sdl_output.h"

#include <cstdlib>

namespace {

// A pause is slept in slices this long, SDL's queue emptied between them: a
// fast mouse fills SDL's 128 places in a quarter of a second.
constexpr int64_t pauseSliceNs = 10 * nsPerMs;

PendingEvents pending;

// Moves everything SDL has queued into our own queue, which never loses a
// button or a key, so SDL's queue never fills and drops one. The presenter
// sees each event as it leaves SDL, so an expose during a goal's pause still
// brings the whole frame back at the next present.
void moveSdlEventsToPending()
{
    SDL_Event event;
    while (pendingEventsHaveRoom(pending) && SDL_PollEvent(&event)) {
        outputNoteEvent(event);
        addPendingEvent(pending, event);
    }
}

} // namespace

Uint32 platformTicks()
{
    const Uint32 ticks = SDL_GetTicks();
    recordTicks(ticks);
    return ticks;
}

// Nothing is handled during the pause, but input keeps arriving: it is kept
// for the passes after it.
void platformDelay(Uint32 ms)
{
    recordDelay(ms);
    outputNoteStall();
    sleepInSlices(int64_t{ms} * nsPerMs, pauseSliceNs, moveSdlEventsToPending);
}

void platformPlaySound(int channel, Mix_Chunk* chunk) { outputPlaySound(channel, chunk); }

bool platformWantsFrame() { return true; }

FrameChanges platformFrameChanges(const FrameLayers& frame) { return outputFrameChanges(frame); }

void platformShowFrame(SDL_Surface* screen, const FrameChanges& changes) { outputShowFrame(screen, changes); }

// A pass polls as late before its frame's deadline as it can and still be
// ready: the event it takes is then a frame younger when it is shown.
int platformPollEvent(SDL_Event* event)
{
    outputStartPass();
    moveSdlEventsToPending();
    const bool taken = takePendingEvent(pending, event);
    recordPoll(taken ? event : nullptr);
    return taken ? 1 : 0;
}

void platformExit(int status)
{
    finishRecording();
    SDL_Quit();
    std::exit(status);
}
