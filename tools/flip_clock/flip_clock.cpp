// flip_clock.cpp: an LD_PRELOAD shim that logs when each frame of the game is shown, to measure its pace from outside.
//
// Every SDL_Flip and SDL_UpdateRects (the game presents a frame either way, or
// not at all when nothing in it changed) goes to the real one first; when the
// outermost returns, one line "REALTIME_NS MONOTONIC_NS" is appended to the
// file named by FLIP_CLOCK_LOG. The wall clock lets a frame be compared with
// the launch time taken by a script; the monotonic clock gives the intervals
// between frames.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Surface;
struct SDL_Rect;

namespace {

using FlipFunction = int (*)(SDL_Surface*);
using UpdateRectsFunction = void (*)(SDL_Surface*, int, SDL_Rect*);

// Looked up on the first present, once the game's libraries are all loaded.
FlipFunction realFlip = nullptr;
UpdateRectsFunction realUpdateRects = nullptr;
int flipLog = -1;
// SDL_Flip of a software screen presents through SDL_UpdateRects: one present, logged once.
int presentDepth = 0;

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

void lookUpPresents()
{
    if (realFlip)
        return;
    realFlip = reinterpret_cast<FlipFunction>(dlsym(RTLD_NEXT, "SDL_Flip"));
    realUpdateRects = reinterpret_cast<UpdateRectsFunction>(dlsym(RTLD_NEXT, "SDL_UpdateRects"));
    flipLog = openLog();
}

void presented()
{
    if (--presentDepth == 0 && flipLog >= 0)
        logFlip(flipLog);
}

} // namespace

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    lookUpPresents();
    ++presentDepth;
    const int result = realFlip(screen);
    presented();
    return result;
}

extern "C" void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects)
{
    lookUpPresents();
    ++presentDepth;
    realUpdateRects(screen, count, rects);
    presented();
}
