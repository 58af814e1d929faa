// input.cpp: what the mouse and the Escape key do.
#include "match/input.h"

#include "match/ball.h"
#include "match/match_state.h"

namespace {

constexpr int32_t shooterStepBack = 10;

// A picture's screen area, bounded inclusively on all four sides: it reaches
// one column and one row beyond the picture itself.
struct HitArea {
    int32_t left, top, right, bottom;
};

HitArea hitArea(const PicturePlace& place, const PictureSize& size)
{
    const int32_t left = place.x;
    const int32_t top = place.y;
    return {left, top, left + size.width, top + size.height};
}

bool contains(const HitArea& area, int32_t x, int32_t y)
{
    return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

void shootAt(int32_t x, int32_t y)
{
    platformPlaySound(kickChannel);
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
    const HitArea playButton = hitArea(match.playButtonRect, match.sizes.playButton);
    const HitArea topGoal = hitArea(match.topGoalRect, match.sizes.topGoal);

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

bool endsGame(const InputEvent& event) { return event.kind == InputKind::KeyDown && event.key == escapeKey; }

namespace {

bool isButtonPress(const InputEvent& event) { return event.kind == InputKind::ButtonDown; }

void endGame(const InputEvent&) { platformExit(0); }

void click(const InputEvent& event) { handleClick(static_cast<uint16_t>(event.x), static_cast<uint16_t>(event.y)); }

// An event the rules read and what they do with it.
struct EventRule {
    bool (*reads)(const InputEvent& event);
    void (*handle)(const InputEvent& event);
};

// Every event the rules read, in the order they are tried.
constexpr EventRule eventRules[] = {
    {endsGame, endGame},
    {isButtonPress, click},
};

} // namespace

bool rulesRead(const InputEvent& event)
{
    for (const EventRule& rule : eventRules)
        if (rule.reads(event))
            return true;
    return false;
}

void handleEvent()
{
    const InputEvent& event = match.lastEvent;
    for (const EventRule& rule : eventRules)
        if (rule.reads(event))
            rule.handle(event);
}
