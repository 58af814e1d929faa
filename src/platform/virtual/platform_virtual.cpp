// platform_virtual.cpp: the platform seam over a virtual clock and event queue.
#include "platform/virtual/platform_virtual.h"
#include "platform/channel_sounds.h"
#include "platform/input_event.h"
#include "platform/platform.h"
#include "platform/platform_frame.h"

#include <cstdlib>

// Runs the game's platform calls without real time or devices, from one global state and one event
// queue. A caller queues events and sets the clock, then runs a pass. The pass polls the events
// back in order, and its delays, sounds and frames are noted in virtualPlatform before the current
// viewer gets them. virtualBeginPass clears the per-pass records, so they must be read before the
// next call to it.
VirtualPlatform virtualPlatform;

namespace {

// A ring: head is the oldest event, and the next free slot is worked out from count. With head
// 4095 and count 2, the next event goes to slot 4097 % 4096 = 1.
struct EventQueue {
    SDL_Event events[virtualQueueCapacity];
    size_t head = 0;
    size_t count = 0;
};

EventQueue queue;
Presenter presenter;

// Tracked even when every frame is drawn whole, so that keepsScreen may be set
// between frames; a window viewer has a presenter of its own.
FrameChanges headlessFrameChanges(const FrameLayers& frame)
{
    const FrameChanges changes = trackFrame(presenter, frame);
    return virtualPlatform.keepsScreen ? changes : FrameChanges{.whole = true};
}

void showNothing(SDL_Surface*, const FrameChanges&) {}
void playNothing(int, Mix_Chunk*) {}
void waitNot(Uint32) {}

} // namespace

const VirtualViewer headlessViewer{headlessFrameChanges, showNothing, playNothing, waitNot};

void virtualBeginPass()
{
    virtualPlatform.delayMs = 0;
    // Entries of sounds from soundCount on are stale, as only the count is cleared.
    virtualPlatform.soundCount = 0;
}

bool virtualQueueEvent(const SDL_Event& event)
{
    if (queue.count == virtualQueueCapacity)
        return false;
    queue.events[(queue.head + queue.count) % virtualQueueCapacity] = event;
    ++queue.count;
    return true;
}

void virtualReset()
{
    virtualRestart();
    // Drops the settings that virtualRestart has just carried over.
    virtualPlatform = VirtualPlatform{};
}

void virtualRestart()
{
    queue.head = 0;
    queue.count = 0;
    presenter = Presenter{};
    VirtualPlatform fresh;
    fresh.drawFrames = virtualPlatform.drawFrames;
    fresh.keepsScreen = virtualPlatform.keepsScreen;
    fresh.onExit = virtualPlatform.onExit;
    fresh.viewer = virtualPlatform.viewer;
    virtualPlatform = fresh;
}

// Reading the clock does not move it, so a loop that waits on ticks without a delay never ends.
Uint32 platformTicks() { return virtualPlatform.ticks; }

void platformDelay(Uint32 ms)
{
    virtualPlatform.ticks += ms;
    virtualPlatform.delayMs += ms;
    virtualPlatform.viewer->delay(ms);
}

void platformPlaySound(int channel)
{
    // Recorded even for a sound that failed to load: the game asked for it.
    if (virtualPlatform.soundCount < maxRecordedSounds)
        virtualPlatform.sounds[virtualPlatform.soundCount++] = channel;
    // Past 16 sounds in a pass nothing more is recorded, but the viewer still gets each one.
    virtualPlatform.viewer->playSound(channel, channelSound(channel));
}

bool platformWantsFrame() { return virtualPlatform.drawFrames; }

FrameChanges platformFrameChanges(const FrameLayers& frame) { return virtualPlatform.viewer->frameChanges(frame); }

void platformShowFrame(SDL_Surface* screen, const FrameChanges& changes)
{
    ++virtualPlatform.framesShown;
    virtualPlatform.shownChanges = changes;
    virtualPlatform.viewer->showFrame(screen, changes);
}

namespace {

int takeQueuedEvent(SDL_Event* event)
{
    if (queue.count == 0)
        return 0;
    *event = queue.events[queue.head];
    queue.head = (queue.head + 1) % virtualQueueCapacity;
    --queue.count;
    return 1;
}

} // namespace

int platformPollEvent(InputEvent* event) { return takeInputEvent(takeQueuedEvent, event); }

void platformExit(int status)
{
    // A handler that returns falls through to std::exit; to keep the process alive it must leave
    // another way, as by throwing.
    if (virtualPlatform.onExit)
        virtualPlatform.onExit(status);
    std::exit(status);
}
