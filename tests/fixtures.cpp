// fixtures.cpp: the headless display and picture helpers shared by the tests.
#include "fixtures.h"

#include "platform/platform_virtual.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

SDL_Surface* screen = nullptr;

// Every picture a test made, kept reachable to the end (never destroyed) so
// the leak checker stays quiet about pictures a later fixture replaced.
auto* const keptPictures = new std::vector<SDL_Surface*>;

// The standard pictures, made once: tests only ever read them.
struct StandardPictures {
    SDL_Surface *field, *intro, *redPlayer, *yellowPlayer, *bottomGoal, *topGoal, *ball, *target, *win, *lose,
        *playButton;
};

const StandardPictures& standardPictures()
{
    static const StandardPictures pictures{
        solidPicture(600, 670, 0, 128, 0),   solidPicture(200, 100, 0, 0, 128),    solidPicture(30, 30, 255, 0, 0),
        solidPicture(30, 30, 255, 255, 0),   solidPicture(160, 60, 200, 200, 200), solidPicture(160, 60, 210, 210, 210),
        solidPicture(15, 15, 250, 250, 250), solidPicture(10, 10, 0, 255, 255),    solidPicture(200, 100, 0, 0, 255),
        solidPicture(200, 100, 128, 0, 0),   solidPicture(120, 40, 0, 255, 0),
    };
    return pictures;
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
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(raw, nullptr, SDL_MapRGB(raw->format, red, green, blue));
    SDL_Surface* picture = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
    keptPictures->push_back(picture);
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
    const StandardPictures& p = standardPictures();
    match.fieldImage = p.field;
    match.introImage = p.intro;
    match.redPlayerImage = p.redPlayer;
    match.yellowPlayerImage = p.yellowPlayer;
    match.bottomGoalImage = p.bottomGoal;
    match.topGoalImage = p.topGoal;
    match.ballImage = p.ball;
    match.targetImage = p.target;
    match.winImage = p.win;
    match.loseImage = p.lose;
    match.playButtonImage = p.playButton;
    layOutFormation();
    match.topGoalRect.x = 220;
    match.topGoalRect.y = 5;
    match.bottomGoalRect.x = 220;
    match.bottomGoalRect.y = 605;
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
