// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/frame_pacer.h"
#include "platform/pending_events.h"
#include "platform/platform.h"
#include "platform/presenter.h"
#include "platform/recorder.h"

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
Presenter presenter;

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
// button or a key, so SDL's queue never fills and drops one. The presenter
// sees each event as it leaves SDL, so an expose during a goal's pause still
// brings the whole frame back at the next present.
void moveSdlEventsToPending()
{
    SDL_Event event;
    while (pendingEventsHaveRoom(pending) && SDL_PollEvent(&event)) {
        presenterNoteEvent(presenter, event);
        addPendingEvent(pending, event);
    }
}

// A real hardware double buffer: after a flip the screen is the other buffer,
// which holds an older frame.
bool flipsPages(const SDL_Surface* screen)
{
    const Uint32 pageFlipping = SDL_HWSURFACE | SDL_DOUBLEBUF;
    return screen && (screen->flags & pageFlipping) == pageFlipping;
}

// sdl12-compat (1.2.50 on) shows a partial update only at a later event pump,
// and a hardware double buffer can only be flipped whole.
bool presentsOnlyWhole(const SDL_Surface* screen)
{
    const SDL_version* linked = SDL_Linked_Version();
    return SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) >= SDL_VERSIONNUM(1, 2, 50) ||
           flipsPages(screen);
}

// A copy of the changes: SDL_UpdateRects takes its rectangles as writable.
void present(SDL_Surface* screen, FrameChanges changes)
{
    switch (choosePresentation(presenter, changes, presentsOnlyWhole(screen))) {
    case Presentation::Whole:
        SDL_Flip(screen);
        break;
    case Presentation::Rects:
        SDL_UpdateRects(screen, changes.count, changes.rects);
        break;
    case Presentation::Nothing:
        break;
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
// for the passes after it. The slices sleep to one absolute end.
void platformDelay(Uint32 ms)
{
    recordDelay(ms);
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

// A page-flipped screen is drawn whole before every flip: the buffer drawn on holds an older frame.
FrameChanges platformFrameChanges(const FrameLayers& frame)
{
    const FrameChanges changes = trackFrame(presenter, frame);
    if ((changes.count > 0 || presenter.wholeNext) && flipsPages(SDL_GetVideoSurface()))
        return {.whole = true};
    return changes;
}

void platformShowFrame(SDL_Surface* screen, const FrameChanges& changes)
{
    // Like a display's vertical retrace: the present waits for the next 60 Hz tick.
    sleepUntil(nextFrameDeadline(pacer, monotonicNow()));
    present(screen, changes);
}

int platformPollEvent(SDL_Event* event)
{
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
