// platform_tap.h: what the SDL and web bodies report of each pass to whoever listens.
//
// A pass is what the loop does between two polls. Each of those bodies tells the tap
// every poll (the event taken, or null for an empty queue), every reading of
// the tick counter, every delay before it is slept, and the exit before SDL
// shuts down. main installs one (the game's recording) once start-up is done; until
// then, and without one, the reports go nowhere (body_queue.cpp keeps it). The
// virtual body has none.
// main also names the event the game ends on, which those bodies take ahead
// of everything queued and which ends a pause (pending_events.h).
#pragma once

#include <SDL.h>

struct PlatformTap {
    void (*poll)(const SDL_Event* event);
    void (*ticks)(Uint32 ticks);
    void (*delay)(Uint32 ms);
    void (*exit)();
};

// The tap is kept by address: it must outlive the program's passes.
void platformInstallTap(const PlatformTap* tap);

// No event ends a pause or goes ahead until this names one.
void platformEndOn(bool (*ends)(const SDL_Event& event));
