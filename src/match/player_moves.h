// player_moves.h: what both teams' players do alike: measuring, stepping toward a point, walking home.
//
// RedPlayer and YellowPlayer are distinct records with the same position,
// home, state and distance fields, so these are templates over either.
#pragma once

#include "match/match_state.h"
#include "match/numeric.h"

struct Point {
    int32_t x, y;
};

// A player within this many pixels of home, measured at the start of its turn, stops there.
constexpr int32_t homeReach = 14;
constexpr int returnStep = 2;

// Taken once at the start of a turn; the rest of the turn uses these values
// even after the player or the ball has moved.
template <typename Player>
void measureBallAndHome(Player& player)
{
    player.distBall = distanceBetween(player.x, player.y, match.ballX, match.ballY);
    player.distHome = distanceBetween(player.x, player.y, player.homeX, player.homeY);
}

// x first, then y, each by the full step, so a diagonal move changes both.
template <typename Player>
void movePlayerToward(Player& player, Point goal, double step)
{
    player.x = stepToward(player.x, goal.x, step);
    player.y = stepToward(player.y, goal.y, step);
}

// Also runs for a player sent home earlier in the same turn.
template <typename Player>
void applyReturnRule(Player& player)
{
    if (player.state != Return)
        return;
    movePlayerToward(player, {player.homeX, player.homeY}, returnStep);
    if (player.distHome <= homeReach)
        player.state = Idle;
}
