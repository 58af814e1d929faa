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

// Every event stays in lastEvent until the next one is polled, so an event
// the rules read is handled again on every pass it stays there: a held click
// repeats, and any later event ends it. That is the whole rule of holding,
// and the recorder asks rulesRead to follow it.

// Whether the rules read more of `event` than its arrival: a button press or
// Escape. One table (main_loop.cpp) names each such event and what it does;
// the recorder writes only these events (and those that end one held).
bool rulesRead(const SDL_Event& event);

// The event that ends the game: Escape pressed. main hands it to the SDL
// body, which puts it ahead of everything queued and ends a pause on it.
bool endsGame(const SDL_Event& event);

// Handles lastEvent by the table: Escape ends the process, a button press is a click.
void handleEvent();

// A click at window position (x, y). Reads the play button's and the top
// goal's rectangles and pictures, possession, ballFlight, the ball and
// selectedIndex; writes waiting, introShown, matchOver, redWon, the target
// marker and, for a shot, shotAngle, ballFlight, possession and the shooter.
void handleClick(uint16_t x, uint16_t y);
