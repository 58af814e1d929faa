// platform.h: the seam between the game and the machine it runs on.
//
// The match reads time, waits, plays sounds, shows frames, takes events and
// ends the process only through these calls. platform_sdl.cpp implements them
// over SDL and SDL_mixer with a steady 60 Hz frame schedule; platform_virtual.cpp
// implements them with a virtual clock and an event queue of its own, so tests
// and tarvolo-trace run the same game code headless and deterministically;
// platform_web.cpp implements them on a web page, on the browser's frames.
#pragma once

#include "platform/presenter.h"

#include <SDL.h>
#include <SDL_mixer.h>

// Milliseconds since start-up, like SDL_GetTicks; the SDL body's never run back
// or jump when the wall clock is set.
Uint32 platformTicks();

// Stalls the whole program for `ms` milliseconds: nothing is handled, but the
// SDL body keeps taking SDL's events into its own queue meanwhile.
void platformDelay(Uint32 ms);

// Plays `chunk` once on mixer `channel`; a null chunk plays nothing.
void platformPlaySound(int channel, Mix_Chunk* chunk);

// Whether this pass's frame is to be drawn and shown at all. The game always
// wants it; a headless run may skip the pixels nobody will look at.
bool platformWantsFrame();

// Where this pass's frame must be drawn, told by the layers it is drawn from
// (presenter.h): nowhere when the screen holds a frame of the same layers, only
// in the changed areas when the screen keeps the last frame drawn on it and
// the first layer covers it, else all of it.
FrameChanges platformFrameChanges(const FrameLayers& frame);

// Shows the finished frame, drawn where `changes` says, at the next tick of the
// 60 Hz schedule; presents only what changed, and nothing when nothing did.
void platformShowFrame(SDL_Surface* screen, const FrameChanges& changes);

// Takes the oldest pending event into `event`; returns 0 and leaves it alone
// if none. The poll starts a pass: the SDL body first sleeps until shortly
// before the deadline of the frame the pass will show (sdl_output.h), then
// moves all of SDL's events into its own queue (pending_events.h), which
// keeps a mouse motion only until the next event.
int platformPollEvent(SDL_Event* event);

// Shuts SDL down and ends the process with `status`.
[[noreturn]] void platformExit(int status);
