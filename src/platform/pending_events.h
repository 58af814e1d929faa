// pending_events.h: the events SDL has delivered that the main loop has not taken yet.
//
// The SDL body moves everything SDL holds into this queue on every pass, so
// SDL's own queue of 128 events never fills, while the loop still takes one
// event a pass. The rules read nothing of a motion: it only ends a held
// click's repetition, which any later event does as well. So a motion is
// kept only while it is the newest event; whatever comes next replaces it.
// Every other event keeps its place and its order, and a button or key event
// is never given up, not even when the queue is full.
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

// Appends `event`, or lets it replace a motion that is the newest event. When
// the queue is full, a new motion is not kept and any other new event takes
// the place of the oldest queued one that is neither a button nor a key.
// Returns whether `event` was kept.
bool addPendingEvent(PendingEvents& pending, const SDL_Event& event);

// Moves the oldest event into `event`; returns false and leaves it alone if none.
bool takePendingEvent(PendingEvents& pending, SDL_Event* event);
