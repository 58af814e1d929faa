// startup.h: from process start to the first pass of the main loop.
//
// startUp initialises SDL and the mixer, opens the 600 x 670 window, loads the
// font, the three sounds and the eleven pictures, and lays out the formation.
// A window, font or picture that cannot be had ends the process with one line
// on stderr naming it and status 1, as does a working directory without data/;
// a sound that cannot be had only leaves it silent. Unless SDL_VIDEODRIVER
// names a driver, the window opens only on X11 or Wayland, never on a terminal.
#pragma once

#include <SDL.h>

void startUp();

// A plain picture converted to the display format; null if it cannot be had.
SDL_Surface* loadPicture(const char* path);

// A picture keyed on its first pixel byte, then converted; null if it cannot be had.
SDL_Surface* loadSprite(const char* path);
