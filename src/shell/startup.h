// startup.h: from process start to the first pass of the main loop.
//
// startUp initialises SDL and the mixer, gives the window its icon and opens
// it, 600 x 670, loads the font, the three sounds and the pictures
// (shell/pictures.h) from data/ below DATA_PARENT (the working directory when empty), and lays out the
// formation. A window, font or picture that cannot be had ends the process with
// one line on stderr naming it and status 1, as does a DATA_PARENT without data/
// and memory running out on the way (the line names what was being loaded);
// a sound that cannot be had only leaves it silent, no audio device says so in
// one line, and an icon that cannot be had leaves the window without. Unless
// SDL_VIDEODRIVER names a driver, the window opens only where DISPLAY or
// WAYLAND_DISPLAY names a display (the classic SDL 1.2 knows X11 alone). Every
// message begins with programName.
#pragma once

#include "gfx/sdl_owners.h"
#include "replay/recording_header.h"

#include <SDL.h>
#include <cstdint>
#include <string>

// The window's size; a click lands inside it.
constexpr int windowWidth = 600;
constexpr int windowHeight = 670;

void startUp(const std::string& dataParent = {});

// The game as startUp leaves it, its window and assets kept: the screen black as
// a new window's, the match record fresh with the formation laid out, and the
// rules' random draws from their first again; a run from here is a run from start-up.
void restartMatch();

// The sizes the rules read (MatchState::sizes): the window's and, from the
// picture table, those of the pictures the rules measure, as `assets` holds them.
void measurePictures();

// Whether DATA_PARENT (the working directory when empty) holds a data/ directory.
bool holdsDataDirectory(const std::string& dataParent);

// The pictures and the font's files startUp read, each by its name below data/ and its digest.
const DataDigests& dataDigests();

// A plain picture converted to the display format; null if it cannot be had, and then `why`
// says why. `digest`, when given, receives the FNV-1a digest of the file's bytes.
OwnedSurface loadPicture(const char* path, std::string& why, uint64_t* digest = nullptr);

// A picture keyed on its first pixel byte, then converted; null if it cannot be had, as loadPicture.
OwnedSurface loadSprite(const char* path, std::string& why, uint64_t* digest = nullptr);
