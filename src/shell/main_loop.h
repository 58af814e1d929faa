// main_loop.h: the game's one loop and the handling of mouse and keyboard.
//
// Each pass polls once into match.lastEvent, handles whatever it holds (a
// kept event is handled again: a held click repeats), then steps the match.
// Escape ends the program with status 0; every other key and event is ignored.
#pragma once

#include <cstdint>

[[noreturn]] void runMainLoop();

// One pass of the loop: poll, handleEvent, stepMatch.
void runOnePass();

void handleEvent();
void handleClick(uint16_t x, uint16_t y);
