// fixtures.cpp: the headless display and picture helpers shared by the tests.
#include "fixtures.h"

#include "match/placing.h"
#include "platform/virtual/platform_virtual.h"
#include "shell/pictures.h"
#include "shell/startup.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

SDL_Surface* screen = nullptr;

// Every picture a test made, kept to the end of the binary, so that a picture
// a later fixture replaced is still there for any copy of the world that names it.
std::vector<OwnedSurface> keptPictures;

// The size and colour each picture has in the tests' standard world, by its key in the picture table.
struct StandardPicture {
    const char* key;
    int width, height;
    Uint8 red, green, blue;
};

constexpr StandardPicture standardPictures[] = {
    {"field", 600, 670, 0, 128, 0},        {"intro", 200, 100, 0, 0, 128},         {"redPlayer", 30, 30, 255, 0, 0},
    {"yellowPlayer", 30, 30, 255, 255, 0}, {"bottomGoal", 160, 60, 200, 200, 200}, {"topGoal", 160, 60, 210, 210, 210},
    {"ball", 15, 15, 250, 250, 250},       {"target", 10, 10, 0, 255, 255},        {"win", 200, 100, 0, 0, 255},
    {"lose", 200, 100, 128, 0, 0},         {"playButton", 120, 40, 0, 255, 0},
};

// A picture the standard world has no row for: small, and of a colour no other picture has.
constexpr StandardPicture unlistedPicture{"", 12, 12, 90, 60, 30};

// The standard picture of the game's picture `file`, made once: tests only ever read it.
SDL_Surface* standardPicture(const PictureFile& file)
{
    static std::map<std::string, SDL_Surface*> made;
    SDL_Surface*& picture = made[file.traceKey];
    if (!picture) {
        StandardPicture look = unlistedPicture;
        for (const StandardPicture& row : standardPictures)
            if (std::string(row.key) == file.traceKey)
                look = row;
        picture = solidPicture(look.width, look.height, look.red, look.green, look.blue);
    }
    return picture;
}

} // namespace

SDL_Surface* testScreen()
{
    if (!screen) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            ADD_FAILURE() << "SDL_Init: " << SDL_GetError();
        screen = SDL_SetVideoMode(600, 670, 16, SDL_SWSURFACE);
        if (!screen)
            ADD_FAILURE() << "SDL_SetVideoMode: " << SDL_GetError();
    }
    return screen;
}

SDL_Surface* solidPicture(int width, int height, Uint8 red, Uint8 green, Uint8 blue)
{
    testScreen();
    const OwnedSurface raw(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF, 0xFF00, 0xFF0000, 0));
    SDL_FillRect(raw.get(), nullptr, SDL_MapRGB(raw->format, red, green, blue));
    return keptPictures.emplace_back(SDL_DisplayFormat(raw.get())).get();
}

void resetMatch()
{
    match = MatchState{};
    assets = LoadedAssets{};
    assets.screen = testScreen();
    measurePictures();
    virtualReset();
}

void useStandardPictures()
{
    resetMatch();
    for (const PictureFile& file : pictureFiles)
        assets.*file.field = standardPicture(file);
    measurePictures();
    layOutFormation();
    placePictures();
}

Rgb surfacePixel(SDL_Surface* s, int x, int y)
{
    Uint8 r, g, b;
    SDL_GetRGB(pixelValue(s, x, y), s->format, &r, &g, &b);
    return {r, g, b};
}

Position whereBall() { return {match.ballX, match.ballY}; }

void putBall(int32_t x, int32_t y, Possession holder)
{
    match.ballX = x;
    match.ballY = y;
    match.possession = holder;
}
