// main_loop.h: the game's one loop, its pass, and the rules' filters over SDL's events.
//
// Each pass polls once into match.lastEvent, lets the rules handle whatever it
// holds (match/input.h: a kept event is handled again, so a held click
// repeats), steps the match, then draws and shows the frame. main calls
// runMainLoop once start-up is done; it never returns.
#pragma once

#include <SDL.h>

[[noreturn]] void runMainLoop();

// One pass of the loop: poll into lastEvent, handleEvent, stepMatch, renderFrame.
void runOnePass();

// The rules' rulesRead and endsGame (match/input.h) asked of an event as SDL
// hands it out, for the recorder and the SDL body, which keep SDL's events.
bool rulesRead(const SDL_Event& event);
bool endsGame(const SDL_Event& event);
