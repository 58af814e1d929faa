// flip_clock.cpp: an LD_PRELOAD shim that logs when each frame of the game is shown, to measure its pace from outside.
//
// Every SDL_Flip goes to the real one first; when it returns, one line
// "REALTIME_NS MONOTONIC_NS" is appended to the file named by FLIP_CLOCK_LOG.
// The wall clock lets a frame be compared with the launch time taken by a
// script; the monotonic clock gives the intervals between frames.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Surface;

namespace {

using FlipFunction = int (*)(SDL_Surface*);

// Looked up on the first flip, once the game's libraries are all loaded.
FlipFunction realFlip = nullptr;
int flipLog = -1;

long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

int openLog()
{
    const char* path = std::getenv("FLIP_CLOCK_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
}

void logFlip(int log)
{
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "%lld %lld\n", nanoseconds(CLOCK_REALTIME), nanoseconds(CLOCK_MONOTONIC));
    // A lost line would skew every interval after it: stop the game visibly instead.
    if (write(log, line, static_cast<size_t>(length)) != length)
        _exit(3);
}

} // namespace

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    if (!realFlip) {
        realFlip = reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "SDL_Flip"));
        flipLog = openLog();
    }
    const int result = realFlip(screen);
    if (flipLog >= 0)
        logFlip(flipLog);
    return result;
}
