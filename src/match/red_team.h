// red_team.h: the rules of the user's team, applied to players 0 to 4 in order.
//
// A player's turn: distances, chase trigger, wing rule (wingers), release
// rule, chase and take, carry and dribble toward the target marker, return.
// Each rule sees what earlier rules and earlier players changed in the step.
// Reads the ball, possession, the target marker, topGoalRect and the Red
// sprite's width; writes the Red players, the ball, possession, ballFlight,
// shotAngle and selectedIndex. stepMatch calls stepRedTeam after the ball block.
#pragma once

void stepRedTeam();

// One player's whole turn; stepRedTeam runs it for players 0 to 4.
void runRedTurn(int index);

// Makes `index` the selected player; every other player not Idle heads home.
void selectRedPlayer(int index);
