// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/body_queue.h"
#include "platform/channel_sounds.h"
#include "platform/input_event.h"
#include "platform/platform.h"
#include "platform/platform_frame.h"
#include "platform/sdl_output.h"
#include "sys/monotonic_clock.h"

#include <cstdlib>

namespace {

// SDL 1.2 counts its ticks on the wall clock, which an NTP correction or a
// person may set back or ahead in the middle of a match: the rules' ticks are
// counted on the monotonic clock instead, from start-up, as SDL counts its own.
const int64_t startUpNs = monotonicNow();

// SDL's event filter, run on each event as SDL makes it from what the window
// system sent, before it would go into SDL's own queue: that queue holds 128
// and drops what comes while it is full, and one pump after a busy frame can
// bring more. So every event comes here instead, and SDL's queue stays empty.
// The presenter sees each event as it leaves SDL, so an expose during a
// goal's pause still brings the whole frame back at the next present.
int SDLCALL takeIntoPending(const SDL_Event* event)
{
    outputNoteEvent(*event);
    addPendingEvent(bodyPending, *event);
    return 0;
}

// Has SDL read everything the window system has sent so far, into our own
// queue, which never loses a button or a key to a backlog a mouse can build.
// SDL_PollEvent reads it through the filter and then finds SDL's queue empty;
// at the first poll, before the filter is set, it takes what start-up left
// there, in order.
void moveSdlEventsToPending()
{
    SDL_Event event;
    while (outputTakeEvent(event))
        addPendingEvent(bodyPending, event);
    if (SDL_GetEventFilter() != takeIntoPending)
        SDL_SetEventFilter(takeIntoPending);
}

} // namespace

Uint32 platformTicks()
{
    const auto ticks = static_cast<Uint32>((monotonicNow() - startUpNs) / nsPerMs);
    bodyTap().ticks(ticks);
    return ticks;
}

// Nothing is handled during the pause, but input keeps arriving: it is kept
// for the passes after it. The event the game ends on ends the pause, so
// that the next pass ends the game at once: the rest of the pass reads no clock, and the
// next one ends before it could, so the game and its replay lose nothing.
void platformDelay(Uint32 ms)
{
    bodyTap().delay(ms);
    outputNoteStall();
    outputPause(ms, [] {
        moveSdlEventsToPending();
        return !endingPending(bodyPending);
    });
}

void platformPlaySound(int channel) { outputPlaySound(channel, channelSound(channel)); }

bool platformWantsFrame() { return true; }

FrameChanges platformFrameChanges(const FrameLayers& frame) { return outputFrameChanges(frame); }

void platformShowFrame(SDL_Surface* screen, const FrameChanges& changes) { outputShowFrame(screen, changes); }

// A pass polls as late before its frame's deadline as it can and still be
// ready: the event it takes is then a frame younger when it is shown.
int platformPollEvent(InputEvent* event)
{
    outputStartPass();
    moveSdlEventsToPending();
    return takeInputEvent(takeReportedEvent, event);
}

void platformExit(int status)
{
    bodyTap().exit();
    SDL_Quit();
    std::exit(status);
}
