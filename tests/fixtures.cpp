// fixtures.cpp: the headless display and picture helpers shared by the tests.
#include "fixtures.h"

#include "platform_virtual.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

SDL_Surface* screen = nullptr;

// Every picture a test made, kept reachable so the leak checker stays quiet
// about pictures that a later fixture replaced in the world.
std::vector<SDL_Surface*> keptPictures;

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
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(raw, nullptr, SDL_MapRGB(raw->format, red, green, blue));
    SDL_Surface* picture = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
    keptPictures.push_back(picture);
    return picture;
}

void resetMatch()
{
    match = MatchState{};
    match.screen = testScreen();
    virtualReset();
}

void useStandardPictures()
{
    resetMatch();
    match.fieldImage = solidPicture(600, 670, 0, 128, 0);
    match.introImage = solidPicture(200, 100, 0, 0, 128);
    match.redPlayerImage = solidPicture(30, 30, 255, 0, 0);
    match.yellowPlayerImage = solidPicture(30, 30, 255, 255, 0);
    match.bottomGoalImage = solidPicture(160, 60, 200, 200, 200);
    match.topGoalImage = solidPicture(160, 60, 210, 210, 210);
    match.ballImage = solidPicture(15, 15, 250, 250, 250);
    match.targetImage = solidPicture(10, 10, 0, 255, 255);
    match.winImage = solidPicture(200, 100, 0, 0, 255);
    match.loseImage = solidPicture(200, 100, 128, 0, 0);
    match.playButtonImage = solidPicture(120, 40, 0, 255, 0);
    layOutFormation();
    match.topGoalRect.x = 220;
    match.topGoalRect.y = 5;
    match.bottomGoalRect.x = 220;
    match.bottomGoalRect.y = 605;
}

Rgb screenPixel(int x, int y)
{
    SDL_Surface* s = testScreen();
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    switch (s->format->BytesPerPixel) {
    case 2: value = reinterpret_cast<const Uint16*>(row)[x]; break;
    case 4: value = reinterpret_cast<const Uint32*>(row)[x]; break;
    default: value = row[x * s->format->BytesPerPixel]; break;
    }
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}
