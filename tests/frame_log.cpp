// frame_log.cpp: preloaded into the real game by window tests, logs what each frame draws and when it is shown.
//
// To the file named by TARVOLO_FRAME_LOG, one line per call, times in seconds
// of the monotonic clock: "b TIME SURFACE W H X Y" for every whole picture
// drawn (the surface's address and size, the place asked for), "f TIME" for
// every frame presented (SDL_Flip, SDL_UpdateRects or SDL_UpdateRect, once
// even when one calls another), "q TIME" when the game shuts SDL down. A window test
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

namespace {

// How deep the presents in progress are nested: SDL's own flip may update a rectangle.
int presenting = 0;

template <typename Present>
void logPresent(Present present)
{
    ++presenting;
    present();
    if (--presenting == 0 && frameLog())
        std::fprintf(frameLog(), "f %.6f\n", secondsNow());
}

} // namespace

extern "C" int SDL_Flip(SDL_Surface* screen)
{
    static auto* const flip = nextDefinition<int(SDL_Surface*)>("SDL_Flip");
    int result = 0;
    logPresent([&] { result = flip(screen); });
    return result;
}

extern "C" void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects)
{
    static auto* const update = nextDefinition<void(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects");
    logPresent([&] { update(screen, count, rects); });
}

extern "C" void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    static auto* const update = nextDefinition<void(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect");
    logPresent([&] { update(screen, x, y, w, h); });
}

extern "C" void SDL_Quit()
{
    static auto* const quit = nextDefinition<void()>("SDL_Quit");
    if (frameLog())
        std::fprintf(frameLog(), "q %.6f\n", secondsNow());
    quit();
}
