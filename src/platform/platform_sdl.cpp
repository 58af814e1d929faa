// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/pending_events.h"
#include "platform/platform.h"
#include "platform/platform_tap.h"
#include "platform/sdl_output.h"

#include <cstdlib>

namespace {

// Until main installs a tap, what each pass took goes nowhere.
void ignorePoll(const SDL_Event*) {}
void ignoreTicks(Uint32) {}
void ignoreDelay(Uint32) {}
void ignoreExit() {}
constexpr PlatformTap noTap{ignorePoll, ignoreTicks, ignoreDelay, ignoreExit};
const PlatformTap* tap = &noTap;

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

void platformInstallTap(const PlatformTap* installed) { tap = installed; }

Uint32 platformTicks()
{
    const Uint32 ticks = SDL_GetTicks();
    tap->ticks(ticks);
    return ticks;
}

// Nothing is handled during the pause, but input keeps arriving: it is kept
// for the passes after it.
void platformDelay(Uint32 ms)
{
    tap->delay(ms);
    outputPause(ms, moveSdlEventsToPending);
}

void platformPlaySound(int channel, Mix_Chunk* chunk) { outputPlaySound(channel, chunk); }

bool platformWantsFrame() { return true; }

FrameChanges platformFrameChanges(const FrameLayers& frame) { return outputFrameChanges(frame); }

void platformShowFrame(SDL_Surface* screen, const FrameChanges& changes) { outputShowFrame(screen, changes); }

int platformPollEvent(SDL_Event* event)
{
    moveSdlEventsToPending();
    const bool taken = takePendingEvent(pending, event);
    tap->poll(taken ? event : nullptr);
    return taken ? 1 : 0;
}

void platformExit(int status)
{
    tap->exit();
    SDL_Quit();
    std::exit(status);
}
