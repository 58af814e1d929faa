// world.cpp: the headless start every benchmark shares, and the steering of play.
#include "world.h"

#include "../sdl_events.h"
#include "match/input.h"
#include "match/placing.h"
#include "platform/input_event.h"
#include "platform/virtual/platform_virtual.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

// Starts the game once, saves the resulting world here and lets startMatch copy it back, so every
// match begins alike. The copy must be taken before the benchmarks run.
MatchState freshWorld;

void click(uint16_t x, uint16_t y)
{
    match.lastEvent = inputEventOf(pressEvent(x, y));
    handleEvent();
    // The release is only left as the last event; handleEvent doesn't run for it here.
    match.lastEvent = inputEventOf(releaseEvent(x, y));
}

void startMatch()
{
    std::memcpy(&match, &freshWorld, sizeof match);
    virtualReset();
    click(300, 200);
}

void steer(int step)
{
    // Step 90 clicks at (210, 520). On steps such as 360 both conditions hold, and the click at
    // (300, 30) comes last.
    if (step % 90 == 0)
        click(static_cast<uint16_t>(120 + (step * 37) % 360), static_cast<uint16_t>(150 + (step * 53) % 400));
    if (step % 240 == 120)
        click(300, 30);
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    startUp();
    placePictures(); // the goals, which the rules read, where a step leaves them
    std::memcpy(&freshWorld, &match, sizeof match);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::_Exit(0);
}
