// pixel_reader_test.cpp: the tests' pixel reader gives back the colour written, at every depth a
// screen may have, so a test reading the real game's window reads what it drew.
#include "pixel_reader.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(PixelReader, ReadsBackTheColourWrittenAtEveryDepth)
{
    const SDL_Color written[] = {{255, 0, 255, 0}, {0, 128, 0, 0}, {10, 20, 30, 0}};
    for (int depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 7, 3, depth, 0, 0, 0, 0);
        ASSERT_NE(surface, nullptr);
        if (depth == 8)
            SDL_SetColors(surface, const_cast<SDL_Color*>(written), 0, 3);
        for (int i = 0; i < 3; ++i) {
            const Uint32 mapped = SDL_MapRGB(surface->format, written[i].r, written[i].g, written[i].b);
            SDL_Rect pixel{static_cast<Sint16>(2 + i), static_cast<Sint16>(i), 1, 1};
            SDL_FillRect(surface, &pixel, mapped);
            EXPECT_EQ(pixelValue(surface, 2 + i, i), mapped);
            EXPECT_EQ(pixelValue(surface, 1 + i, i), 0u); // its neighbour, as the new surface left it
        }
        SDL_FreeSurface(surface);
    }
}

} // namespace
