// world.h: the world every benchmark starts from, and play steered through a match.
//
// main (world.cpp) starts the game headless from the directory that holds
// data/, so the real pictures set the sizes the rules read, keeps that world
// in freshWorld, then runs every registered benchmark.
#pragma once

#include "match/match_state.h"

#include <SDL.h>
#include <cstdint>

// About 60 steps a second.
constexpr Uint32 msPerStep = 16;

extern MatchState freshWorld;

// A click at (x, y), as the main loop would hand it over.
void click(uint16_t x, uint16_t y);

// The fresh world, past the intro, on a clear virtual platform.
void startMatch();

// Steers Red around the pitch and shoots now and then, so both teams keep
// chasing, carrying and shooting for the whole match.
void steer(int step);
