// pending_events_benchmark.cpp: what a click costs the SDL body's queue below its limit and past it.
#include "platform/pending_events.h"

#include <benchmark/benchmark.h>

namespace {

SDL_Event press()
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    return event;
}

// A press added to a queue holding state.range(0) presses, and taken again
// when it was kept; at the limit every press is refused.
void addPress(benchmark::State& state)
{
    PendingEvents pending;
    for (int64_t i = 0; i < state.range(0); ++i)
        addPendingEvent(pending, press());
    SDL_Event taken;
    for (auto _ : state)
        if (addPendingEvent(pending, press()))
            takePendingEvent(pending, &taken);
}

} // namespace

BENCHMARK(addPress)->ArgName("queued")->Arg(0)->Arg(int64_t{pendingEventsCapacity});
