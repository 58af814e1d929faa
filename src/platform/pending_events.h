// pending_events.h: the events SDL has delivered that the main loop has not taken yet.
//
// The SDL body hands every event SDL makes to this queue as SDL reads it, so
// SDL's own queue of 128 events never fills, while the loop still takes one
// event a pass. The rules read nothing of a motion: it only ends a held
// click's repetition, which any later event does as well. So a motion is
// kept only while it is the newest event; whatever comes next replaces it.
// Every other event keeps its place and its order, except the one the
// program ends on (`ends`, the game's to name: the queue knows no key), which
// goes ahead of everything queued, as nothing queued could still matter. The queue holds pendingEventsCapacity events,
// enough for a minute of the fastest clicking a program can send; when it is
// full a new motion is not kept, and a new button or key takes the place of
// the oldest queued event that is neither, or is not kept either. The queue
// counts those others, so a full one refuses an event in constant time: a
// flood of clicks past the limit costs no more than one below it.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <deque>

// Over a minute of clicks at the 4,000 a second of `xdotool click --delay 0`:
// 24 MB at most, taken only as a backlog builds.
constexpr size_t pendingEventsCapacity = size_t{1} << 20;

struct PendingEvents {
    std::deque<SDL_Event> events;
    size_t capacity = pendingEventsCapacity;
    size_t others = 0;                              // how many of `events` are neither a button nor a key
    bool (*ends)(const SDL_Event& event) = nullptr; // none goes ahead while null
};

// Appends `event` as the rules above say. Returns whether `event` was kept: with no memory left
// to hold it, it is not, and nothing is thrown.
bool addPendingEvent(PendingEvents& pending, const SDL_Event& event);

// Whether the event the program ends on is waiting, to be taken next.
bool endingPending(const PendingEvents& pending);

// Moves the first event (the one the program ends on, else the oldest) into `event`;
// returns false and leaves it alone if none.
bool takePendingEvent(PendingEvents& pending, SDL_Event* event);
