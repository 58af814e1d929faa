// last_frame_shim.cpp: preloaded into the game by the replay test, it keeps a copy of every frame the game
// presents and writes the last one to $TARVOLO_LAST_FRAME as a BMP when the game shuts SDL down.
#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

SDL_Surface* lastFrame = nullptr;

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// SDL presents through these calls itself too, with surfaces of its own: only
// the surface the game draws on is the frame.
void keep(SDL_Surface* screen)
{
    if (screen != SDL_GetVideoSurface())
        return;
    if (!lastFrame) {
        const SDL_PixelFormat* format = screen->format;
        lastFrame = SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, format->BitsPerPixel, format->Rmask,
                                         format->Gmask, format->Bmask, format->Amask);
    }
    SDL_LockSurface(screen);
    for (int row = 0; row < screen->h; ++row)
        std::memcpy(static_cast<Uint8*>(lastFrame->pixels) + row * lastFrame->pitch,
                    static_cast<const Uint8*>(screen->pixels) + row * screen->pitch, lastFrame->pitch);
    SDL_UnlockSurface(screen);
}

} // namespace

extern "C" {

int SDL_Flip(SDL_Surface* screen)
{
    const int result = next<int (*)(SDL_Surface*)>("SDL_Flip")(screen);
    keep(screen);
    return result;
}

void SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects)
{
    next<void (*)(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects")(screen, count, rects);
    keep(screen);
}

void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    next<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect")(screen, x, y, w, h);
    keep(screen);
}

// The game quits SDL twice (at Escape and again at exit): the first time writes the frame.
void SDL_Quit()
{
    if (lastFrame) {
        if (const char* path = std::getenv("TARVOLO_LAST_FRAME"))
            SDL_SaveBMP(lastFrame, path);
        SDL_FreeSurface(lastFrame);
        lastFrame = nullptr;
    }
    next<void (*)()>("SDL_Quit")();
}
}
