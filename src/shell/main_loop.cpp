// main_loop.cpp: the endless loop and what the mouse and the Escape key do.
#include "shell/main_loop.h"

#include "match/ball.h"
#include "match/step.h"
#include "platform/platform.h"
#include "shell/match_state.h"

namespace {

constexpr int32_t shooterStepBack = 10;

// A picture's screen area, bounded inclusively on all four sides: it reaches
// one column and one row beyond the picture itself.
struct HitArea {
    int32_t left, top, right, bottom;
};

HitArea hitArea(const SDL_Rect& place, const SDL_Surface* picture)
{
    const int32_t left = place.x;
    const int32_t top = place.y;
    return {left, top, left + pictureWidth(picture), top + pictureHeight(picture)};
}

bool contains(const HitArea& area, int32_t x, int32_t y)
{
    return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

void shootAt(int32_t x, int32_t y)
{
    platformPlaySound(kickChannel, match.kickSound);
    match.shotAngle = redShotAngle(x - match.ballX, y - match.ballY);
    match.ballFlight = RedShot;
    RedPlayer& shooter = match.redTeam[match.selectedIndex];
    shooter.y += shooterStepBack;
    shooter.state = Return;
    match.possession = NoOne;
}

} // namespace

void handleClick(uint16_t clickX, uint16_t clickY)
{
    const int32_t x = clickX;
    const int32_t y = clickY;
    const HitArea playButton = hitArea(match.playButtonRect, match.playButtonImage);
    const HitArea topGoal = hitArea(match.topGoalRect, match.topGoalImage);

    match.waiting = false;
    match.introShown = false;
    if (contains(playButton, x, y)) {
        match.matchOver = false;
        match.redWon = false;
    }
    if (!contains(topGoal, x, y)) {
        match.targetX = x;
        match.targetY = y;
        return;
    }
    if (match.possession == Red && match.ballFlight == Grounded)
        shootAt(x, y);
}

bool endsGame(const SDL_Event& event) { return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE; }

namespace {

bool isButtonPress(const SDL_Event& event) { return event.type == SDL_MOUSEBUTTONDOWN; }

void endGame(const SDL_Event&) { platformExit(0); }

void click(const SDL_Event& event) { handleClick(event.button.x, event.button.y); }

// An event the rules read and what they do with it.
struct EventRule {
    bool (*reads)(const SDL_Event& event);
    void (*handle)(const SDL_Event& event);
};

// Every event the rules read, in the order they are tried.
constexpr EventRule eventRules[] = {
    {endsGame, endGame},
    {isButtonPress, click},
};

} // namespace

bool rulesRead(const SDL_Event& event)
{
    for (const EventRule& rule : eventRules)
        if (rule.reads(event))
            return true;
    return false;
}

void handleEvent()
{
    const SDL_Event& event = match.lastEvent;
    for (const EventRule& rule : eventRules)
        if (rule.reads(event))
            rule.handle(event);
}

void runOnePass()
{
    platformPollEvent(&match.lastEvent);
    handleEvent();
    stepMatch();
}

void runMainLoop()
{
    for (;;)
        runOnePass();
}
