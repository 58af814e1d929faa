// numeric.h: the integer helpers every movement rule is built from.
//
// stepToward moves a coordinate toward a goal without passing it; a fractional
// step is added in floating point and truncated toward zero before the clamp.
// distanceBetween is the Euclidean distance truncated to whole pixels.
// randomUpTo draws from the C library's generator on a state of the game's
// own, in the sequence of a rand() that was never seeded; seedRandom starts
// that state over as srand(seed) would, restartRandom as start-up left it.
#pragma once

int stepToward(int value, int goal, double step);
int distanceBetween(int x1, int y1, int x2, int y2);
int randomUpTo(int n);
void seedRandom(unsigned seed);
void restartRandom();
