// frame_fixture.h: the standard world on a black screen, with a patterned font, for the frame tests.
#pragma once

#include "gfx/assets.h"
#include "gfx/render.h"
#include "gfx_fixtures.h"
#include "match/match_state.h"
#include "match/placing.h"
#include "shell/startup.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

// The standard pictures and their colours: pitch (0, 128, 0), intro (0, 0, 128),
// Red (255, 0, 0), Yellow (255, 255, 0), bottom goal 200 grey, top goal 210 grey,
// ball 250 grey, target marker (0, 255, 255), win (0, 0, 255), lose (128, 0, 0),
// play button (0, 255, 0), any other picture (90, 60, 30). The scoreboard is
// drawn in opaque white blocks.
// Every case starts again from one copy of the standard world; the patterned
// pictures a case makes are freed after it, the solid ones kept to the end.
class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        font = openFixtureFont({"256", Bytes(256 * 256, 255), widthTable([](int) { return 8; })});
        ASSERT_TRUE(font);
        useStandardPictures();
        standard = match;
        standardAssets = assets;
        startFrame();
    }
    void TearDown() override
    {
        match = standard;
        assets = standardAssets;
        pictures.clear();
    }

    // The standard world after the intro, on a black screen.
    void startFrame()
    {
        match = standard;
        assets = standardAssets;
        match.introShown = false;
        assets.font = font.get();
        SDL_FillRect(assets.screen, nullptr, 0);
    }

    SDL_Surface* picture(int width, int height, Uint8 red, Uint8 green, Uint8 blue)
    {
        return solidPicture(width, height, red, green, blue);
    }

    // A picture whose neighbouring pixels differ, so that a piece of it painted
    // from the wrong place shows; a keyed one is transparent in a scatter of holes.
    SDL_Surface* patterned(int width, int height, bool keyed)
    {
        const OwnedSurface raw(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF, 0xFF00, 0xFF0000, 0));
        const Uint32 key = SDL_MapRGB(raw->format, 255, 0, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool hole = keyed && patternOpaque(x + 3, y);
                static_cast<Uint32*>(raw->pixels)[y * raw->pitch / 4 + x] =
                    hole ? key
                         : SDL_MapRGB(raw->format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5 + width),
                                      static_cast<Uint8>((x ^ y) * 3));
            }
        if (keyed)
            SDL_SetColorKey(raw.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
        return pictures.emplace_back(SDL_DisplayFormat(raw.get())).get();
    }

    OwnedFont font;
    MatchState standard;
    LoadedAssets standardAssets;
    std::vector<OwnedSurface> pictures; // the patterned ones, freed after each case
};

// What a pass shows after its step, for the pictures the test gave: the
// rules measure them and place what they read, then the frame is drawn.
inline void showPlacedFrame()
{
    measurePictures();
    placePictures();
    renderFrame();
}

// A player moved to (x, y).
inline void place(RedPlayer& player, int32_t x, int32_t y) { player.x = x, player.y = y; }
inline void place(YellowPlayer& player, int32_t x, int32_t y) { player.x = x, player.y = y; }
