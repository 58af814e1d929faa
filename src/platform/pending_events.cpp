// pending_events.cpp: the SDL body's own event queue, in which a motion is only ever the newest event.
#include "platform/pending_events.h"

#include <algorithm>

namespace {

bool isMotion(const SDL_Event& event) { return event.type == SDL_MOUSEMOTION; }

bool isEnding(const PendingEvents& pending, const SDL_Event& event) { return pending.ends && pending.ends(event); }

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

// A full queue gives up its oldest event that is neither a button nor a key for a new one that is.
bool makeRoomFor(PendingEvents& pending, const SDL_Event& event)
{
    if (pending.events.size() < pending.capacity)
        return true;
    if (isMotion(event))
        return false;
    const auto giveUp = std::find_if(pending.events.begin(), pending.events.end(), isNeitherButtonNorKey);
    if (giveUp == pending.events.end())
        return false;
    pending.events.erase(giveUp);
    return true;
}

} // namespace

bool addPendingEvent(PendingEvents& pending, const SDL_Event& event)
{
    std::deque<SDL_Event>& events = pending.events;
    if (isEnding(pending, event)) {
        // One ahead is enough: the program ends on the first.
        if (events.empty() || !isEnding(pending, events.front()))
            events.push_front(event);
        return true;
    }
    if (!events.empty() && isMotion(events.back())) {
        events.back() = event;
        return true;
    }
    if (!makeRoomFor(pending, event))
        return false;
    events.push_back(event);
    return true;
}

bool endingPending(const PendingEvents& pending)
{
    return !pending.events.empty() && isEnding(pending, pending.events.front());
}

bool takePendingEvent(PendingEvents& pending, SDL_Event* event)
{
    if (pending.events.empty())
        return false;
    *event = pending.events.front();
    pending.events.pop_front();
    return true;
}
