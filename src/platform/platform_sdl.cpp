// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/frame_pacer.h"
#include "platform/pending_events.h"
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

// A pause is slept in slices this long, SDL's queue emptied between them: a
// fast mouse fills SDL's 128 places in a quarter of a second.
constexpr int64_t pauseSliceNs = 10'000'000;

FramePacer pacer;
PendingEvents pending;

int64_t monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Sleeps to an absolute deadline, so wake-up latency never shifts later frames.
void sleepUntil(int64_t deadlineNs)
{
    const timespec deadline{static_cast<time_t>(deadlineNs / 1'000'000'000),
                            static_cast<long>(deadlineNs % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

// Moves everything SDL has queued into our own queue, which never loses a
// button or a key, so SDL's queue never fills and drops one.
void moveSdlEventsToPending()
{
    SDL_Event event;
    while (pendingEventsHaveRoom(pending) && SDL_PollEvent(&event))
        addPendingEvent(pending, event);
}

} // namespace

Uint32 platformTicks() { return SDL_GetTicks(); }

// Nothing is handled during the pause, but input keeps arriving: it is kept
// for the passes after it. The slices sleep to one absolute end.
void platformDelay(Uint32 ms)
{
    const int64_t end = monotonicNow() + int64_t{ms} * 1'000'000;
    for (int64_t now = monotonicNow(); now < end; now = monotonicNow()) {
        moveSdlEventsToPending();
        sleepUntil(std::min(end, now + pauseSliceNs));
    }
}

void platformPlaySound(int channel, Mix_Chunk* chunk)
{
    if (chunk)
        Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

bool platformWantsFrame() { return true; }

void platformShowFrame(SDL_Surface* screen)
{
    // Like a display's vertical retrace: the flip waits for the next 60 Hz tick.
    sleepUntil(nextFrameDeadline(pacer, monotonicNow()));
    SDL_Flip(screen);
}

int platformPollEvent(SDL_Event* event)
{
    moveSdlEventsToPending();
    return takePendingEvent(pending, event) ? 1 : 0;
}

void platformExit(int status)
{
    SDL_Quit();
    std::exit(status);
}
