// numeric.h: the integer helpers every movement rule is built from.
//
// stepToward moves a coordinate toward a goal without passing it; a fractional
// step is added in floating point and truncated toward zero before the clamp.
// distanceBetween is the Euclidean distance truncated to whole pixels.
// randomUpTo draws from a generator of the game's own that gives the sequence
// of the C library's rand() when never seeded; seedRandom starts it over as
// srand(seed) would, restartRandom as start-up left it.
#pragma once

int stepToward(int value, int goal, double step);
int distanceBetween(int x1, int y1, int x2, int y2);
int randomUpTo(int n);
void seedRandom(unsigned seed);
void restartRandom();
