// body_queue.h: what the SDL and web bodies share of each pass: their own queue of
// pending events (pending_events.h) and the tap they report to (platform_tap.h).
//
// Both bodies fill `bodyPending` as their SDL hands them events; platformEndOn names
// the event the queue puts first, platformInstallTap the tap. Until one is installed
// the reports go nowhere.
#pragma once

#include "platform/pending_events.h"
#include "platform/platform_tap.h"

extern PendingEvents bodyPending;

// The tap installed, or one that takes every report and keeps none.
const PlatformTap& bodyTap();

// Takes the first pending event into `event` and reports the poll (the event, or
// null for none); 1 when one was taken, else 0, as a poll of SDL's own returns.
int takeReportedEvent(SDL_Event* event);
