// benchmark_world.h: the world the benchmarks start from, kept once start-up is done.
//
// main starts the game from the directory that holds data/ and keeps the world
// it leaves; startMatch puts that world back, empties the virtual platform and
// clicks once on the pitch, so the match is in play.
#pragma once

#include <cstdint>

// A click at (x, y), as the main loop would hand it over.
void click(uint16_t x, uint16_t y);

void startMatch();
