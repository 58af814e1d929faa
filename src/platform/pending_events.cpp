// pending_events.cpp: the SDL body's own event queue, with motion runs merged.
#include "platform/pending_events.h"

#include <algorithm>

namespace {

bool isMotion(const SDL_Event& event) { return event.type == SDL_MOUSEMOTION; }

bool isNeitherButtonNorKey(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return false;
    default:
        return true;
    }
}

SDL_Event* oldestWhere(PendingEvents& pending, bool (*wanted)(const SDL_Event&))
{
    SDL_Event* const end = pending.events + pending.count;
    SDL_Event* const found = std::find_if(pending.events, end, wanted);
    return found != end ? found : nullptr;
}

void removeAt(PendingEvents& pending, SDL_Event* event)
{
    std::copy(event + 1, pending.events + pending.count, event);
    --pending.count;
}

// Frees a place for `event` in a full queue: the oldest queued motion gives
// way; failing that a new motion is itself the one not kept, and anything
// else takes the place of the oldest event that is neither button nor key.
bool makeRoomFor(PendingEvents& pending, const SDL_Event& event)
{
    SDL_Event* giveUp = oldestWhere(pending, isMotion);
    if (!giveUp && !isMotion(event))
        giveUp = oldestWhere(pending, isNeitherButtonNorKey);
    if (!giveUp)
        return false;
    removeAt(pending, giveUp);
    return true;
}

} // namespace

bool pendingEventsHaveRoom(const PendingEvents& pending)
{
    const SDL_Event* const end = pending.events + pending.count;
    return pending.count < pendingEventsCapacity || std::find_if(pending.events, end, isNeitherButtonNorKey) != end;
}

bool addPendingEvent(PendingEvents& pending, const SDL_Event& event)
{
    if (isMotion(event) && pending.count > 0 && isMotion(pending.events[pending.count - 1])) {
        pending.events[pending.count - 1] = event;
        return true;
    }
    if (pending.count == pendingEventsCapacity && !makeRoomFor(pending, event))
        return false;
    pending.events[pending.count++] = event;
    return true;
}

bool takePendingEvent(PendingEvents& pending, SDL_Event* event)
{
    if (pending.count == 0)
        return false;
    *event = pending.events[0];
    removeAt(pending, pending.events);
    return true;
}
