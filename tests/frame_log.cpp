// frame_log.cpp: preloaded into the real game by window tests, logs what each frame draws and when it is shown.
//
// To the file named by TARVOLO_FRAME_LOG, one line per call, times in seconds
// of the monotonic clock: "b TIME SURFACE W H X Y" for every whole picture
// drawn (the surface's address and size, the place asked for), "f TIME" for
// every frame shown, "q TIME" when the game shuts SDL down. A window test
// reads from it which clicks the game took, and when.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>

namespace {

FILE* openLog()
{
    const char* path = std::getenv("TARVOLO_FRAME_LOG");
    FILE* log = path ? std::fopen(path, "w") : nullptr;
    if (log)
        std::setvbuf(log, nullptr, _IOLBF, 0); // every line is there even if the game is killed
    return log;
}

FILE* frameLog()
{
    static FILE* const log = openLog();
    return log;
}

double secondsNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Function>
Function* nextDefinition(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int SDL_UpperBlit(SDL_Surface* source, SDL_Rect* from, SDL_Surface* destination, SDL_Rect* to)
{
    static auto* const blit = nextDefinition<int(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*)>("SDL_UpperBlit");
    if (frameLog() && source && !from && to)
        std::fprintf(frameLog(), "b %.6f %p %d %d %d %d\n", secondsNow(), static_cast<void*>(source), source->w,
                     source->h, to->x, to->y);
    return blit(source, from, destination, to);
}

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    static auto* const flip = nextDefinition<int(SDL_Surface*)>("SDL_Flip");
    const int result = flip(screen);
    if (frameLog())
        std::fprintf(frameLog(), "f %.6f\n", secondsNow());
    return result;
}

extern "C" void SDL_Quit()
{
    static auto* const quit = nextDefinition<void()>("SDL_Quit");
    if (frameLog())
        std::fprintf(frameLog(), "q %.6f\n", secondsNow());
    quit();
}
