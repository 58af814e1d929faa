// pending_events.cpp: the SDL body's own event queue, in which a motion is only ever the newest event.
#include "platform/pending_events.h"

#include <algorithm>
#include <new>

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

size_t countedAsOther(const SDL_Event& event) { return isNeitherButtonNorKey(event) ? 1 : 0; }

// A full queue gives up its oldest event that is neither a button nor a key for a new one that is.
// Such events are few (a window's), so the search is made at most once for each of them, and
// without them a new event is refused at once.
bool makeRoomFor(PendingEvents& pending, const SDL_Event& event)
{
    if (pending.events.size() < pending.capacity)
        return true;
    if (isMotion(event) || pending.others == 0)
        return false;
    pending.events.erase(std::find_if(pending.events.begin(), pending.events.end(), isNeitherButtonNorKey));
    --pending.others;
    return true;
}

bool addEvent(PendingEvents& pending, const SDL_Event& event)
{
    std::deque<SDL_Event>& events = pending.events;
    if (isEnding(pending, event)) {
        // One ahead is enough: the program ends on the first.
        if (events.empty() || !isEnding(pending, events.front()))
            events.push_front(event);
        return true;
    }
    if (!events.empty() && isMotion(events.back())) {
        pending.others = pending.others - 1 + countedAsOther(event);
        events.back() = event;
        return true;
    }
    if (!makeRoomFor(pending, event))
        return false;
    events.push_back(event);
    pending.others += countedAsOther(event);
    return true;
}

} // namespace

// Called from inside SDL's event pump, through which no exception may pass: memory that runs out is a
// queue that is full, the event not kept (a deque grows by whole blocks, and is left as it was).
bool addPendingEvent(PendingEvents& pending, const SDL_Event& event)
{
    try {
        return addEvent(pending, event);
    } catch (const std::bad_alloc&) {
        return false;
    }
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
    pending.others -= countedAsOther(*event);
    return true;
}
