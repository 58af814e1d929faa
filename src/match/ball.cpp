// ball.cpp: shots in flight, the ball leaving the pitch, and goals.
#include "match/ball.h"

#include "match/match_state.h"
#include "platform/platform.h"

#include <cmath>

namespace {

constexpr uint32_t goalPauseMs = 1000;
constexpr double redShotSpeed = 9.0;
constexpr int32_t yellowShotSpeed = 9;
constexpr int32_t yellowShotDrift = 3;
constexpr double driftRight = 1.0;
constexpr double driftLeft = 2.0;
constexpr int32_t topExitY = -10;
constexpr int32_t bottomExitMargin = 5;
// The top goal's zone stops short of the picture's right and lower edges.
constexpr int32_t topZoneRightInset = 10;
constexpr int32_t topZoneBottomInset = 15;

void blowWhistle() { platformPlaySound(whistleChannel); }

void scoreGoal(int32_t& score)
{
    blowWhistle();
    resetBall();
    score += 1;
    pauseAfterGoal();
}

// Looks at where the previous step left the ball, so a ball that crosses a
// side line is drawn once outside before it is whistled back.
void whistleSideExit()
{
    if (match.ballX > match.sizes.field.width || match.ballX < 0) {
        blowWhistle();
        resetBall();
    }
}

void flyRedShot()
{
    if (match.ballFlight != RedShot)
        return;
    const ShotStep step = redShotStep(match.shotAngle);
    match.ballX += step.x;
    match.ballY += step.y;
    if (match.ballY < topExitY)
        resetBall();
    // After a reset the ball lies on the kick-off spot, which is not in the goal.
    if (ballInTopGoalZone())
        scoreGoal(match.redScore);
}

void flyYellowShot()
{
    if (match.ballFlight != YellowShot)
        return;
    match.ballY += yellowShotSpeed;
    if (match.shotDrift == driftRight)
        match.ballX += yellowShotDrift;
    if (match.shotDrift == driftLeft)
        match.ballX -= yellowShotDrift;
    if (match.ballY > match.sizes.field.height + bottomExitMargin)
        resetBall();
}

// Whichever side shot: a Red shot that ends in Red's own goal counts for Yellow.
void checkBottomGoal()
{
    if (match.ballFlight != Grounded && ballInBottomGoalZone())
        scoreGoal(match.yellowScore);
}

bool ballWithin(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return left <= match.ballX && match.ballX <= right && top <= match.ballY && match.ballY <= bottom;
}

} // namespace

double redShotAngle(int32_t dx, int32_t dy) { return std::atan2(static_cast<double>(dy), static_cast<double>(dx)); }

ShotStep redShotStep(double shotAngle)
{
    // Truncation toward zero: near the vertical the ball goes straight, and diagonals lose speed.
    return {static_cast<int32_t>(redShotSpeed * std::cos(shotAngle)),
            static_cast<int32_t>(redShotSpeed * std::sin(shotAngle))};
}

void stepBall()
{
    whistleSideExit();
    flyRedShot();
    flyYellowShot();
    checkBottomGoal();
}

void resetBall()
{
    match.possession = NoOne;
    match.ballFlight = Grounded;
    match.ballX = match.kickoffX;
    match.ballY = match.kickoffY;
}

void sendEveryoneHome()
{
    for (RedPlayer& player : match.redTeam)
        player.state = Return;
    for (YellowPlayer& player : match.yellowTeam)
        player.state = Return;
}

void pauseAfterGoal()
{
    sendEveryoneHome();
    platformDelay(goalPauseMs);
}

bool ballInTopGoalZone()
{
    const int32_t left = match.topGoalRect.x;
    const int32_t top = match.topGoalRect.y;
    return ballWithin(left, top, left + match.sizes.topGoal.width - topZoneRightInset,
                      top + match.sizes.topGoal.height - topZoneBottomInset);
}

bool ballInBottomGoalZone()
{
    const int32_t left = match.bottomGoalRect.x;
    const int32_t top = match.bottomGoalRect.y;
    return ballWithin(left, top, left + match.sizes.bottomGoal.width, top + match.sizes.bottomGoal.height);
}
