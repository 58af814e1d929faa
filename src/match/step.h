// step.h: one simulation step of the match, and the match clock.
//
// stepMatch runs its blocks in a fixed order, each seeing what the earlier
// ones changed: the clock, the hold of suspended play, the ball, the Red team,
// the Yellow team, and last the frame. The clock follows the platform's
// millisecond ticks; every movement is whole pixels per step.
#pragma once

void stepMatch();

// The clock: closes at most one minute a step and ends the match at three.
void runClock();

// While play is held: everyone heads home, the ball lies on the kick-off spot.
void holdSuspendedPlay();

// Decides the outcome of a finished match and clears the score.
void settleMatch();
