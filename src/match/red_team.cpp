// red_team.cpp: the user's players: chase, take, dribble toward the marker, wing runs and the walk home.
#include "match/red_team.h"

#include "match/match_state.h"
#include "match/numeric.h"
#include "match/player_moves.h"

namespace {

constexpr int32_t chaseReach = 149;
constexpr int32_t takeReach = 14;
constexpr int32_t carryReach = 40;
constexpr int32_t releaseDistance = 50;
constexpr int32_t wingLimitY = 99;
constexpr int32_t leftWingOffsetX = -50;
constexpr int32_t rightWingOffsetX = 150;
constexpr int32_t carryLiftY = 7;
constexpr int chaseStep = 1;
constexpr int wingStep = 1;
constexpr double dribbleStepX = 2.5;
constexpr double dribbleStepY = 2.2;
// Radians, not degrees: the loose ball drifts down and left, toward Red's own half.
constexpr double releaseAngle = 90.0;

bool isWinger(const RedPlayer& player) { return player.role == LeftWing || player.role == RightWing; }

Point wingPoint(const RedPlayer& player)
{
    const int32_t goalX = match.topGoalRect.x;
    const int32_t goalY = match.topGoalRect.y;
    return {goalX + (player.role == LeftWing ? leftWingOffsetX : rightWingOffsetX), goalY};
}

// A Red player on its way home turns back for a ball Red does not hold.
void applyChaseTrigger(int index)
{
    RedPlayer& player = match.redTeam[index];
    if (player.distBall <= chaseReach && player.state != Carry && match.possession != Red) {
        player.state = Chase;
        selectRedPlayer(index);
    }
}

void applyWingRule(RedPlayer& player)
{
    if (!isWinger(player) || player.state == Carry)
        return;
    if (match.possession == Red)
        movePlayerToward(player, wingPoint(player), wingStep);
    if (player.y <= wingLimitY)
        player.state = Return;
    // Pressing a Yellow carrier overrides the wing limit and selects no one.
    if (match.possession == Yellow)
        player.state = Chase;
}

// Reads the selected player's stored distance, which is last step's value
// when that player's turn is still to come; every turn repeats the test.
void applyReleaseRule()
{
    if (match.possession == Red && match.redTeam[match.selectedIndex].distBall > releaseDistance) {
        match.shotAngle = releaseAngle;
        match.ballFlight = RedShot;
    }
}

void applyChaseRule(int index)
{
    RedPlayer& player = match.redTeam[index];
    if (player.state != Chase)
        return;
    movePlayerToward(player, {match.ballX, match.ballY}, chaseStep);
    if (player.distBall <= takeReach && match.possession != Red) {
        match.possession = Red;
        player.state = Carry;
        selectRedPlayer(index);
    }
}

// The ball goes to where the carrier stood before this turn's dribble, so it
// trails the carrier by one step. A carrier too far from the ball is sent
// home, yet pulls the ball back once more in this turn, whoever held it.
void applyCarryRule(RedPlayer& player)
{
    if (player.state != Carry)
        return;
    const Point carry{player.x + match.sizes.redPlayer.width / 2, player.y - carryLiftY};
    if (player.distBall > carryReach)
        player.state = Return;
    match.ballX = carry.x;
    match.ballY = carry.y;
    match.possession = Red;
    match.ballFlight = Grounded;
    player.x = stepToward(player.x, match.targetX, dribbleStepX);
    player.y = stepToward(player.y, match.targetY, dribbleStepY);
}

} // namespace

void selectRedPlayer(int index)
{
    match.selectedIndex = index;
    for (int j = 0; j < teamSize; ++j) {
        RedPlayer& player = match.redTeam[j];
        if (j == index) {
            player.selected = 1;
            continue;
        }
        if (player.state != Idle)
            player.state = Return;
        player.selected = 0;
    }
}

void runRedTurn(int index)
{
    RedPlayer& player = match.redTeam[index];
    measureBallAndHome(player);
    applyChaseTrigger(index);
    applyWingRule(player);
    applyReleaseRule();
    applyChaseRule(index);
    applyCarryRule(player);
    applyReturnRule(player);
}

void stepRedTeam()
{
    for (int index = 0; index < teamSize; ++index)
        runRedTurn(index);
}
