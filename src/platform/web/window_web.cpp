// window_web.cpp: the page's window, audio and colour keys, as start-up asks for them.
//
// The window is the page's canvas, which emscripten's SDL opens as its only
// video; the page has no terminal to give Ctrl+C back to, and its audio prints
// nothing to hide. The emulation keeps every surface as a canvas of RGBA pixels
// and keys nothing (its SDL_SetColorKey does nothing), so a key is made
// transparency in the pixels themselves, the only transparency a canvas knows;
// and it blends a picture's own alpha more finely than the desktop's screen.
#include "platform/platform_window.h"

#include "platform/sdl_output.h"

#include <cstdlib>

namespace {

constexpr Uint32 colourBits = 0x00FFFFFF; // red, green and blue of an RGBA pixel, as it lies in memory
constexpr Uint32 transparent = 0;
constexpr Uint32 desktopAlphaBits = 0xF8FFFFFF; // the colour whole, of the alpha the top 5 bits

} // namespace

SDL_Surface* platformOpenWindow(const WindowWanted& window, std::string& why)
{
    if (SDL_Init(0) != 0) {
        why = std::string("cannot initialise SDL: ") + SDL_GetError();
        return nullptr;
    }
    std::atexit(SDL_Quit);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot initialise SDL: ") + SDL_GetError();
        return nullptr;
    }
    return outputOpenWindow(window, why);
}

bool platformOpenAudio(std::string& why) { return outputOpenMixer(why); }

// The desktop keys a picture on its first pixel byte: in the files' palettised
// form the index of the top-left pixel's colour. The emulation has decoded the
// picture to RGBA, where that byte is only the red of the top-left pixel, so
// the key taken here is that pixel's colour itself, the colour the index stands
// for: every pixel of that colour becomes transparent. A canvas draws every
// picture the same way, so how often it is drawn changes nothing.
void platformKeyTopLeftColour(SDL_Surface* picture, bool)
{
    SDL_LockSurface(picture);
    Uint32* pixels = static_cast<Uint32*>(picture->pixels);
    const int count = picture->pitch / 4 * picture->h;
    const Uint32 key = pixels[0] & colourBits;
    for (int i = 0; i < count; ++i)
        if ((pixels[i] & colourBits) == key)
            pixels[i] = transparent;
    SDL_UnlockSurface(picture);
}

// The desktop's screen has 16 bits a pixel, onto which SDL blends a picture
// with alpha of its own by the top 5 bits of that alpha; the canvas blends by
// all 8. Cut to those 5 bits, text lands on the canvas as it does on the
// desktop's screen.
SDL_Surface* platformConvertBlended(SDL_Surface* picture)
{
    SDL_Surface* converted = SDL_DisplayFormat(picture);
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

// The page has only its canvas and the browser's audio, which show and play nothing until asked.
void platformShowNothing() {}
