// frame_grab_shim.cpp: preloaded into the real game so a window test can see the frame it drew.
//
// On SIGUSR1, at the game's next SDL_PollEvent (the start of a pass, when the
// frame before has been presented or skipped), writes the screen surface as a
// binary PPM to $TARVOLO_FRAME_GRAB and stops the process with SIGSTOP, so the
// window can be read back from the X server while the game waits for SIGCONT.
#include "pixel_reader.h"

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

volatile std::sig_atomic_t grabWanted = 0;

void onGrabSignal(int) { grabWanted = 1; }

[[gnu::constructor]] void installGrabSignal() { std::signal(SIGUSR1, onGrabSignal); }

// Written beside the path, then renamed, so a reader never sees half a frame.
void writeFrame(SDL_Surface* screen, const char* path)
{
    char partial[4096];
    std::snprintf(partial, sizeof partial, "%s.part", path);
    FILE* out = screen ? std::fopen(partial, "wb") : nullptr;
    if (!out)
        return;
    SDL_LockSurface(screen);
    std::fprintf(out, "P6\n%d %d\n255\n", screen->w, screen->h);
    for (int y = 0; y < screen->h; ++y)
        for (int x = 0; x < screen->w; ++x) {
            Uint8 rgb[3];
            SDL_GetRGB(lockedPixelValue(screen, x, y), screen->format, &rgb[0], &rgb[1], &rgb[2]);
            std::fwrite(rgb, 1, sizeof rgb, out);
        }
    SDL_UnlockSurface(screen);
    std::fclose(out);
    std::rename(partial, path);
}

} // namespace

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    using PollEvent = int (*)(SDL_Event*);
    static const auto realPollEvent = reinterpret_cast<PollEvent>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
    const char* path = std::getenv("TARVOLO_FRAME_GRAB");
    if (grabWanted && path) {
        grabWanted = 0;
        writeFrame(SDL_GetVideoSurface(), path);
        std::raise(SIGSTOP);
    }
    return realPollEvent(event);
}
