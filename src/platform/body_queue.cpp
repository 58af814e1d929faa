// body_queue.cpp: the bodies' pending events and their tap.
#include "platform/body_queue.h"

namespace {

void ignorePoll(const SDL_Event*) {}
void ignoreTicks(Uint32) {}
void ignoreDelay(Uint32) {}
void ignoreExit() {}
constexpr PlatformTap noTap{ignorePoll, ignoreTicks, ignoreDelay, ignoreExit};
// Starts at the tap that drops every report, so bodyTap has something to dereference before any
// installation.
const PlatformTap* tap = &noTap;

} // namespace

PendingEvents bodyPending;

// Stored unchecked: `installed` must not be null, since bodyTap dereferences it at every report.
void platformInstallTap(const PlatformTap* installed) { tap = installed; }

void platformEndOn(bool (*ends)(const SDL_Event& event)) { bodyPending.ends = ends; }

const PlatformTap& bodyTap() { return *tap; }

int takeReportedEvent(SDL_Event* event)
{
    const bool taken = takePendingEvent(bodyPending, event);
    tap->poll(taken ? event : nullptr);
    return taken ? 1 : 0;
}
