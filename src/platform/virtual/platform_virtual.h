// platform_virtual.h: control of the virtual platform used by tests and tarvolo-trace.
//
// Time is a counter that only moves when told to (or by platformDelay), events
// come from a queue filled here, sounds and frames are recorded, not played,
// and platformExit calls an exit handler that the caller may replace. Every
// frame is drawn whole, as the screen may be painted on between frames, unless
// the caller promises it is not (keepsScreen). The viewer decides where frames
// are drawn and is handed every frame, sound and delay as well: the headless
// one shows nothing, a window (tarvolo-trace --show) shows the run as it goes.
#pragma once

#include "platform/presenter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstddef>

constexpr int maxRecordedSounds = 16;

// Where the run is shown.
struct VirtualViewer {
    FrameChanges (*frameChanges)(const FrameLayers& frame);
    void (*showFrame)(SDL_Surface* screen, const FrameChanges& changes);
    void (*playSound)(int channel, Mix_Chunk* chunk);
    void (*delay)(Uint32 ms); // after the counter has moved
};

// Nowhere: frames are drawn whole unless keepsScreen, and then where their
// layers changed; nothing is shown, played or waited for.
extern const VirtualViewer headlessViewer;

struct VirtualPlatform {
    Uint32 ticks = 0;
    Uint32 delayMs = 0;              // total platformDelay since the last reset of the pass
    int sounds[maxRecordedSounds]{}; // channels started since the last reset of the pass
    int soundCount = 0;
    long framesShown = 0;
    bool drawFrames = true;               // false: steps place their frame but draw and show nothing
    bool keepsScreen = false;             // true: frames are drawn only where their layers changed
    FrameChanges shownChanges;            // what the last frame shown was drawn in
    void (*onExit)(int status) = nullptr; // null: std::exit
    const VirtualViewer* viewer = &headlessViewer;
};

extern VirtualPlatform virtualPlatform;

// Forgets the sounds and delays recorded so far (the start of a pass).
void virtualBeginPass();

// How many events the queue holds: a script queues at most this many before a step.
constexpr size_t virtualQueueCapacity = 4096;

// Appends an event to the queue; returns false when the queue is full.
bool virtualQueueEvent(const SDL_Event& event);

// Empties the queue and resets every counter and the exit handler.
void virtualReset();

// Empties the queue and sets the clock and every counter back to 0, as at the
// start; how frames are drawn and shown and the exit handler are kept.
void virtualRestart();
