// yellow_team.cpp: the computer's players: chase, take, run at the bottom goal and shoot, support, walk home.
#include "match/yellow_team.h"

#include "match/match_state.h"
#include "match/numeric.h"
#include "match/player_moves.h"
#include "platform/platform.h"

namespace {

constexpr int32_t chaseReach = 169;
constexpr int32_t takeReach = 14;
constexpr int32_t shotReach = 249;
constexpr int32_t carryDropY = 20;
constexpr int moveStep = 2;
constexpr int shotVariants = 3;

// The middle of the bottom goal's lower edge, from the picture's size (the
// rectangle's own size is not kept up to date).
Point goalPoint()
{
    const int32_t left = match.bottomGoalRect.x;
    const int32_t top = match.bottomGoalRect.y;
    return {left + match.sizes.bottomGoal.width / 2, top + match.sizes.bottomGoal.height};
}

void measureDistances(YellowPlayer& player)
{
    measureBallAndHome(player);
    const Point goal = goalPoint();
    player.distGoal = distanceBetween(player.x, player.y, goal.x, goal.y);
}

// Unlike Red, a Yellow player walking home ignores the ball, and nobody is selected.
void applyChaseTrigger(YellowPlayer& player)
{
    if (player.distBall <= chaseReach && player.state != Carry && player.state != Return && match.possession != Yellow)
        player.state = Chase;
}

void applySupportRule(YellowPlayer& player)
{
    const bool supports = player.role == Back || player.role == LeftWing;
    if (supports && match.possession == Yellow && player.state != Carry)
        player.state = Chase;
}

// Possession is not tested: a chaser also takes the ball from a teammate,
// which leaves two carriers.
void applyChaseRule(YellowPlayer& player)
{
    if (player.state != Chase)
        return;
    movePlayerToward(player, {match.ballX, match.ballY}, moveStep);
    if (player.distBall <= takeReach) {
        player.state = Carry;
        match.possession = Yellow;
    }
}

void shoot(YellowPlayer& player)
{
    platformPlaySound(kickChannel);
    match.shotDrift = static_cast<double>(randomUpTo(shotVariants));
    match.ballFlight = YellowShot;
    player.state = Return;
    match.possession = NoOne;
}

// No distance test: a carrier pulls the ball back to itself in every turn
// until it shoots, so a later carrier in the order decides where the ball lies.
void applyCarryRule(YellowPlayer& player)
{
    if (player.state != Carry)
        return;
    match.ballX = player.x + match.sizes.yellowPlayer.width / 2;
    match.ballY = player.y + carryDropY;
    match.possession = Yellow;
    match.ballFlight = Grounded;
    movePlayerToward(player, goalPoint(), moveStep);
    if (player.distGoal <= shotReach)
        shoot(player);
}

} // namespace

void runYellowTurn(int index)
{
    YellowPlayer& player = match.yellowTeam[index];
    measureDistances(player);
    applyChaseTrigger(player);
    applySupportRule(player);
    applyChaseRule(player);
    applyCarryRule(player);
    applyReturnRule(player);
}

void stepYellowTeam()
{
    for (int index = 0; index < teamSize; ++index)
        runYellowTurn(index);
}
