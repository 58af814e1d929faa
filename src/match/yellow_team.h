// yellow_team.h: the rules of the computer's team, applied to players 0 to 4 in order.
//
// A player's turn: distances (ball, home, goal point), chase trigger, support
// rule (Back and LeftWing), chase and take, carry toward the bottom goal with
// the shot from 249 px, return. Yellow runs after Red in every step, so where
// both teams' carriers pull the ball in one step, it ends at the Yellow one.
// Reads bottomGoalRect and the sizes of the bottom goal and the Yellow sprite;
// writes the Yellow players, the ball, possession, ballFlight and shotDrift.
#pragma once

void stepYellowTeam();

// One player's whole turn; stepYellowTeam runs it for players 0 to 4.
void runYellowTurn(int index);
