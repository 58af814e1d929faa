// input_event.h: an SDL event made into the game's own InputEvent, for the bodies and the shell.
//
// Every body takes SDL events into its queue and hands the rules the
// InputEvent made here; the shell's filters over SDL events (the recorder's,
// the event the game ends on) read them through the same conversion.
#pragma once

#include "platform/platform.h"

#include <SDL.h>

InputEvent inputEventOf(const SDL_Event& event);

// Takes one SDL event with `take` and hands it on as an InputEvent; returns
// what `take` returned, leaving `event` alone when it took nothing.
int takeInputEvent(int (*take)(SDL_Event* event), InputEvent* event);
