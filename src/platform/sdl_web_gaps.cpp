// sdl_web_gaps.cpp: what emscripten's SDL 1.2 lacks or leaves undone, as the game needs it.
//
// The emulation keeps every surface as a canvas of RGBA pixels (the screen
// too, whatever depth was asked), has no SDL_DisplayFormat, and its
// SDL_SetColorKey does nothing, so a sprite would show its key colour as a
// box. Here a colour key becomes transparency in the pixels themselves, the
// only transparency a canvas knows, and the display format is a copy. The
// canvas is named as the window system, which start-up asks for.
#include <SDL.h>
#include <cstdlib>

namespace {

// The page names its window system for start-up, as a user would name SDL_VIDEODRIVER:
// the display check, made for X11 and Wayland, then lets SDL open the page's canvas.
__attribute__((constructor)) void nameTheCanvasDriver() { setenv("SDL_VIDEODRIVER", "emscripten", 0); }

constexpr Uint32 colourBits = 0x00FFFFFF; // red, green and blue of an RGBA pixel, as it lies in memory
constexpr Uint32 transparent = 0;
constexpr Uint32 desktopAlphaBits = 0xF8FFFFFF; // the colour whole, of the alpha the top 5 bits

} // namespace

// The game keys a picture on its first pixel byte: in the files' palettised
// form the index of the top-left pixel's colour. The emulation has decoded the
// picture to RGBA, where that byte is only the red of the top-left pixel, so
// the key taken here is that pixel's colour itself, the colour the index stands
// for: every pixel of that colour becomes transparent.
extern "C" int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32)
{
    if (!surface || !(flag & SDL_SRCCOLORKEY))
        return 0;
    SDL_LockSurface(surface);
    Uint32* pixels = static_cast<Uint32*>(surface->pixels);
    const int count = surface->pitch / 4 * surface->h;
    const Uint32 key = pixels[0] & colourBits;
    for (int i = 0; i < count; ++i)
        if ((pixels[i] & colourBits) == key)
            pixels[i] = transparent;
    SDL_UnlockSurface(surface);
    return 0;
}

extern "C" SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface)
{
    return SDL_ConvertSurface(surface, SDL_GetVideoSurface()->format, 0);
}

// What SDL_OutOfMemory reports; the emulation keeps only messages set by SDL_SetError.
extern "C" void SDL_Error(SDL_errorcode code)
{
    SDL_SetError(code == SDL_ENOMEM ? "Out of memory" : "SDL error %d", static_cast<int>(code));
}

// The desktop's screen has 16 bits a pixel, onto which SDL blends a picture
// with alpha of its own (the font's glyphs) by the top 5 bits of that alpha;
// the canvas blends by all 8. Cut to those 5 bits, text lands on the canvas
// as it does on the desktop's screen.
extern "C" SDL_Surface* SDL_DisplayFormatAlpha(SDL_Surface* surface)
{
    SDL_Surface* converted = SDL_ConvertSurface(surface, SDL_GetVideoSurface()->format, 0);
    if (!converted)
        return nullptr;
    SDL_LockSurface(converted);
    Uint32* pixels = static_cast<Uint32*>(converted->pixels);
    const int count = converted->pitch / 4 * converted->h;
    for (int i = 0; i < count; ++i)
        pixels[i] &= desktopAlphaBits;
    SDL_UnlockSurface(converted);
    return converted;
}
