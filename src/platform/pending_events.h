// pending_events.h: the events SDL has delivered that the main loop has not taken yet.
//
// The SDL body moves everything SDL holds into this queue on every pass, so
// SDL's own queue of 128 events never fills, while the loop still takes one
// event a pass. A motion right behind a queued motion replaces it (only the
// latest position matters); every other event keeps its place and its order.
// A full queue gives up a motion first, then an event that is neither a
// button nor a key; a button or key event is never given up.
#pragma once

#include <SDL.h>
#include <cstddef>

constexpr size_t pendingEventsCapacity = 1024;

struct PendingEvents {
    SDL_Event events[pendingEventsCapacity];
    size_t count = 0;
};

// True while a button or key event would still be kept. The SDL body stops
// moving events when it is false, leaving the rest in SDL's queue.
bool pendingEventsHaveRoom(const PendingEvents& pending);

// Appends `event`, or lets it replace a motion at the back when it is a
// motion itself. In a full queue the oldest motion makes room; failing that a
// new motion is not kept, and any other event takes the place of the oldest
// that is neither button nor key. Returns whether `event` was kept.
bool addPendingEvent(PendingEvents& pending, const SDL_Event& event);

// Moves the oldest event into `event`; returns false and leaves it alone if none.
bool takePendingEvent(PendingEvents& pending, SDL_Event* event);
