// platform_tap.h: what the SDL body reports of each pass to whoever listens.
//
// A pass is what the loop does between two polls. The SDL body tells the tap
// every poll (the event taken, or null for an empty queue), every reading of
// the tick counter, every delay before it is slept, and the exit before SDL
// shuts down. main installs one (the recorder) once start-up is done; until
// then, and without one, the reports go nowhere. The virtual body has none.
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
