// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/frame_pacer.h"
#include "platform/platform.h"
#include "platform/presenter.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

FramePacer pacer;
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

Uint32 platformTicks() { return SDL_GetTicks(); }

void platformDelay(Uint32 ms) { SDL_Delay(ms); }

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
    const int taken = SDL_PollEvent(event);
    if (taken)
        presenterNoteEvent(presenter, *event);
    return taken;
}

void platformExit(int status)
{
    SDL_Quit();
    std::exit(status);
}
