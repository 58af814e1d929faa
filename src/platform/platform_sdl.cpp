// platform_sdl.cpp: the platform seam over SDL, SDL_mixer and the monotonic clock.
#include "platform/frame_pacer.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

FramePacer pacer;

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

} // namespace

Uint32 platformTicks() { return SDL_GetTicks(); }

void platformDelay(Uint32 ms) { SDL_Delay(ms); }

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

int platformPollEvent(SDL_Event* event) { return SDL_PollEvent(event); }

void platformExit(int status)
{
    SDL_Quit();
    std::exit(status);
}
