// ball.h: the ball's flight, side exits and goals.
//
// stepBall runs four sub-blocks in order every step: the side exit (whistled),
// a Red shot's flight with the top exit and the top-goal test, a Yellow shot's
// flight with the bottom exit, and the bottom-goal test for any flight. A goal
// whistles, resets the ball, counts, and stalls the program for one second.
// The goal zones take their extent from the goal pictures' sizes, placed at
// the goal rectangles' signed 16-bit x and y; the whistle is channel 2.
#pragma once

void stepBall();

// The ball back on the kick-off spot, grounded and held by no one. No sound.
void resetBall();

// Every player heads home, then the whole program waits one second.
void pauseAfterGoal();

// Whether the ball's position lies inside the zone in which Red or Yellow scores.
bool ballInTopGoalZone();
bool ballInBottomGoalZone();
