// main_loop.h: the game's one loop and the handling of mouse and keyboard.
//
// Each pass polls once into match.lastEvent, handles whatever it holds (a
// kept event is handled again: a held click repeats), then steps the match.
// Escape ends the program with status 0; every other key and event is ignored.
// main calls runMainLoop once start-up is done; it never returns.
#pragma once

#include <SDL.h>
#include <cstdint>

[[noreturn]] void runMainLoop();

// One pass of the loop: poll into lastEvent, handleEvent, stepMatch.
void runOnePass();

// Whether handleEvent reads more of `event` than its arrival: a button press
// or Escape. The one list of what the rules read; the recorder writes only
// these events (and those that end a held click).
bool rulesRead(const SDL_Event& event);

// Reads lastEvent, if rulesRead says so: Escape ends the process, a button
// press is a click.
void handleEvent();

// A click at window position (x, y). Reads the play button's and the top
// goal's rectangles and pictures, possession, ballFlight, the ball and
// selectedIndex; writes waiting, introShown, matchOver, redWon, the target
// marker and, for a shot, shotAngle, ballFlight, possession and the shooter.
void handleClick(uint16_t x, uint16_t y);
