// platform_window.h: the seam's start-up calls, for the shell that opens the window and the audio and keys its
// pictures.
//
// Start-up asks for what it needs by name and each machine answers in its own
// way: the desktop's (platform/sdl) offers SDL only the window systems that
// have a display, keeps SDL 2's pointer capture off, gives Ctrl+C back to the
// terminal and keeps the audio drivers' chatter off stderr; the page's
// (platform/web) opens the page's canvas and the browser's audio. Every body
// of the machine uses the same answers, the virtual one's window included.
#pragma once

#include <SDL.h>
#include <string>

// The game's window as start-up asks for it; `icon`, when not null, is shown by the window manager.
struct WindowWanted {
    int width = 0;
    int height = 0;
    int depth = 0;
    const char* title = "";
    SDL_Surface* icon = nullptr;
};

// SDL started and the window opened; null if it cannot be, and then `why` says
// why, as a message after the program's name. SDL is shut down at exit.
SDL_Surface* platformOpenWindow(const WindowWanted& window, std::string& why);

// Opens the audio device and the mixer; false if there is no sound, and then `why` says why.
bool platformOpenAudio(std::string& why);

// Makes the colour of `picture`'s top-left pixel transparent wherever it is
// drawn, as the game's pictures are keyed. `forBlitting` keys a picture that
// is drawn often, which the desktop then stores run-length encoded.
void platformKeyTopLeftColour(SDL_Surface* picture, bool forBlitting);

// A picture with alpha of its own (the font's glyphs) converted for the
// screen, to blend onto it as it does on the desktop's 16-bit screen; null if
// it cannot be (SDL_GetError says why). The caller owns what it returns.
SDL_Surface* platformConvertBlended(SDL_Surface* picture);

// A program that shows and plays nothing (the trace tool, headless) says so
// before platformOpenWindow: it then opens no window system and no audio device.
void platformShowNothing();
