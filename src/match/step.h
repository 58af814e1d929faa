// step.h: one simulation step of the match, and the match clock.
//
// stepMatch runs its blocks in a fixed order, each seeing what the earlier
// ones changed: the clock, the hold of suspended play, the ball, the Red team,
// the Yellow team, and last the placing of the pictures the rules read
// (placing.h). It draws nothing. The clock follows the platform's millisecond
// ticks; every movement is whole pixels per step. The shell's pass calls
// stepMatch once, after the event is handled and before the frame is drawn.
#pragma once

void stepMatch();

// The clock: closes at most one minute a step and ends the match at three.
// Reads the platform's ticks, waiting and matchOver; writes clockBase,
// seconds, minutes and, at the end, waiting, matchOver and the outcome.
void runClock();

// While play is held (waiting or matchOver): everyone heads home and the ball
// lies grounded on the kick-off spot. Writes each player's state, ballFlight,
// ballX and ballY; possession is left as it was.
void holdSuspendedPlay();

// Decides the outcome of a finished match and clears the score.
// Reads and clears redScore and yellowScore; writes redWon.
void settleMatch();
