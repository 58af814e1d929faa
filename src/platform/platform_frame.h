// platform_frame.h: the seam's frame calls, for the shell and gfx that draw it.
//
// Each pass, after the rules' step, gfx asks whether a frame is wanted, where
// it must be drawn, and then has it shown. Every body implements these beside
// the calls of platform.h.
#pragma once

#include "platform/presenter.h"

#include <SDL.h>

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
