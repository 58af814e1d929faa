// pending_events.cpp: the SDL body's own event queue, in which a motion is only ever the newest event.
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

const SDL_Event* oldestNeitherButtonNorKey(const PendingEvents& pending)
{
    const SDL_Event* const end = pending.events + pending.count;
    const SDL_Event* const found = std::find_if(pending.events, end, isNeitherButtonNorKey);
    return found != end ? found : nullptr;
}

void removeAt(PendingEvents& pending, size_t index)
{
    std::copy(pending.events + index + 1, pending.events + pending.count, pending.events + index);
    --pending.count;
}

} // namespace

bool pendingEventsHaveRoom(const PendingEvents& pending)
{
    return pending.count < pendingEventsCapacity || oldestNeitherButtonNorKey(pending);
}

bool addPendingEvent(PendingEvents& pending, const SDL_Event& event)
{
    SDL_Event* const newest = pending.count > 0 ? &pending.events[pending.count - 1] : nullptr;
    if (newest && isMotion(*newest)) {
        *newest = event;
        return true;
    }
    if (pending.count == pendingEventsCapacity) {
        const SDL_Event* const giveUp = isMotion(event) ? nullptr : oldestNeitherButtonNorKey(pending);
        if (!giveUp)
            return false;
        removeAt(pending, static_cast<size_t>(giveUp - pending.events));
    }
    pending.events[pending.count++] = event;
    return true;
}

bool takePendingEvent(PendingEvents& pending, SDL_Event* event)
{
    if (pending.count == 0)
        return false;
    *event = pending.events[0];
    removeAt(pending, 0);
    return true;
}
