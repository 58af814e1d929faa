// pixel_reader.h: the tests' one way to read the raw value of a pixel of an SDL surface.
//
// Header-only and needing nothing but SDL, so the frame-grab shim preloaded into the
// real game reads pixels the same way the unit tests do. Works on surfaces of 1 to 4
// bytes a pixel.
#pragma once

#include <SDL.h>
#include <vector>

// The value of the pixel at (x, y), in the surface's own format, of a surface already locked.
inline Uint32 lockedPixelValue(const SDL_Surface* surface, int x, int y)
{
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 value = 0;
    switch (bytes) {
    case 2:
        value = *reinterpret_cast<const Uint16*>(at);
        break;
    case 3: // three bytes in the machine's own order, as SDL packs them
        value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? at[0] | at[1] << 8 | at[2] << 16 : at[0] << 16 | at[1] << 8 | at[2];
        break;
    case 4:
        value = *reinterpret_cast<const Uint32*>(at);
        break;
    default:
        value = *at;
        break;
    }
    return value;
}

// The value of the pixel at (x, y), in the surface's own format.
inline Uint32 pixelValue(SDL_Surface* surface, int x, int y)
{
    SDL_LockSurface(surface);
    const Uint32 value = lockedPixelValue(surface, x, y);
    SDL_UnlockSurface(surface);
    return value;
}

// Every pixel's value, row by row.
inline std::vector<Uint32> pixelValues(SDL_Surface* surface)
{
    std::vector<Uint32> values;
    values.reserve(static_cast<size_t>(surface->w) * surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            values.push_back(lockedPixelValue(surface, x, y));
    SDL_UnlockSurface(surface);
    return values;
}
