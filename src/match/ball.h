// ball.h: the ball's flight, side exits and goals.
//
// stepBall runs four sub-blocks in order every step: the side exit (whistled),
// a Red shot's flight with the top exit and the top-goal test, a Yellow shot's
// flight with the bottom exit, and the bottom-goal test for any flight. A goal
// whistles, resets the ball, counts, and stalls the program for one second.
// Reads ballFlight, shotAngle, shotDrift, the kick-off spot, the goal
// rectangles' x and y and the pitch and goal pictures' sizes; writes the ball,
// possession, ballFlight, the scores and, on a goal, every player's state.
// stepMatch calls stepBall after the hold of suspended play.
#pragma once

#include <cstdint>

void stepBall();

// A Red shot at a click DX, DY pixels from the ball flies at the angle the C
// library's atan2 gives (0 for a click on the ball), and moves in each step by
// whole pixels: 9 times the angle's cosine and sine, cut toward zero. Pure.
double redShotAngle(int32_t dx, int32_t dy);
struct ShotStep {
    int32_t x, y;
    bool operator==(const ShotStep&) const = default;
};
ShotStep redShotStep(double shotAngle);

// The ball back on the kick-off spot, grounded and held by no one. No sound.
// Writes ballX, ballY, ballFlight and possession.
void resetBall();

// Every player of both teams heads home. Writes each player's state.
void sendEveryoneHome();

// Every player heads home, then the whole program waits one second.
void pauseAfterGoal();

// Whether the ball's position lies inside the zone in which Red or Yellow
// scores. Read only: the ball, the goal rectangles, the goal pictures.
bool ballInTopGoalZone();
bool ballInBottomGoalZone();
