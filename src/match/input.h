// input.h: what the rules do with the event a pass took: the click, and Escape.
//
// Every event stays in lastEvent until the next one is polled, so an event
// the rules read is handled again on every pass it stays there: a held click
// repeats, and any later event ends it. That is the whole rule of holding,
// and the recorder asks rulesRead to follow it. Escape ends the program with
// status 0; every other key and event is ignored. The shell's pass calls
// handleEvent after the poll and before stepMatch.
#pragma once

#include "platform/platform.h"

#include <cstdint>

// The key number of Escape (SDL 1.2's, which the bodies hand on as they are).
constexpr int32_t escapeKey = 27;

// Whether the rules read more of `event` than its arrival: a button press or
// Escape. One table (input.cpp) names each such event and what it does; the
// recorder writes only these events (and those that end one held).
bool rulesRead(const InputEvent& event);

// The event that ends the game: Escape pressed. main hands it to the SDL
// body, which puts it ahead of everything queued and ends a pause on it.
bool endsGame(const InputEvent& event);

// Handles lastEvent by the table: Escape ends the process, a button press is a click.
void handleEvent();

// A click at window position (x, y). Reads the play button's and the top
// goal's places and sizes, possession, ballFlight, the ball and
// selectedIndex; writes waiting, introShown, matchOver, redWon, the target
// marker and, for a shot, shotAngle, ballFlight, possession and the shooter.
void handleClick(uint16_t x, uint16_t y);
