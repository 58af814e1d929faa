// frame_benchmark.cpp: the cost of a frame, drawn where it changed, and of tracking its changes.
//
// The floor is the blit of the whole-window pitch picture onto the screen,
// the least a frame drawn whole paints, measured in the same run. Against it:
// renderFrame as the game runs it (the screen kept between frames) on a still
// title and over frames of play one step apart, and drawn whole as before;
// then the presenter's own tracking for a still scene, play and a frame whose
// every layer changed.
#include "gfx/assets.h"
#include "gfx/render.h"
#include "match/step.h"
#include "platform/presenter.h"
#include "platform/virtual/platform_virtual.h"
#include "world.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr int warmUpSteps = 120;
constexpr int recordedSteps = 32;

// Worlds of a match well under way, one step apart; drawing is left to the benchmarks.
std::vector<MatchState> recordPlay()
{
    startMatch();
    virtualPlatform.drawFrames = false;
    std::vector<MatchState> worlds;
    for (int step = 0; step < warmUpSteps + recordedSteps; ++step) {
        steer(step);
        stepMatch();
        virtualPlatform.ticks += msPerStep;
        if (step >= warmUpSteps)
            worlds.push_back(match);
    }
    virtualPlatform.drawFrames = true;
    return worlds;
}

// Forth and back through the recording, so that every change is one step's.
struct PingPong {
    int index = 0, direction = 1;
    int next(int count)
    {
        if (index + direction < 0 || index + direction >= count)
            direction = -direction;
        return index += direction;
    }
};

void pitchBlitFloor(benchmark::State& state)
{
    startMatch();
    for (auto _ : state) {
        SDL_Rect origin{0, 0, 0, 0};
        SDL_BlitSurface(assets.fieldImage, nullptr, assets.screen, &origin);
        benchmark::ClobberMemory();
    }
}

void renderStillTitle(benchmark::State& state)
{
    std::memcpy(&match, &freshWorld, sizeof match);
    virtualReset();
    virtualPlatform.keepsScreen = true;
    renderFrame();
    for (auto _ : state) {
        renderFrame();
        benchmark::ClobberMemory();
    }
}

// Arg 1: the screen kept between frames, as in the game; 0: every frame drawn whole.
void renderPlay(benchmark::State& state)
{
    const std::vector<MatchState> worlds = recordPlay();
    virtualPlatform.keepsScreen = state.range(0) != 0;
    PingPong order;
    long wholeFrames = 0;
    for (auto _ : state) {
        std::memcpy(&match, &worlds[order.next(recordedSteps)], sizeof match);
        renderFrame();
        wholeFrames += virtualPlatform.shownChanges.whole;
        benchmark::ClobberMemory();
    }
    state.counters["wholeFrames"] = wholeFrames;
}

// Arg 0: a still scene; 1: play, one step at a time; 2: every layer moved.
void trackChanges(benchmark::State& state)
{
    std::vector<FrameLayers> frames;
    for (const MatchState& world : recordPlay()) {
        std::memcpy(&match, &world, sizeof match);
        frames.push_back(frameLayers());
    }
    if (state.range(0) == 0)
        frames.resize(1);
    if (state.range(0) == 2)
        for (FrameLayer& layer : frames[1].layers)
            layer.area.x += 1;
    const int count = state.range(0) == 2 ? 2 : static_cast<int>(frames.size());
    Presenter presenter;
    trackFrame(presenter, frames[0]);
    PingPong order;
    for (auto _ : state)
        benchmark::DoNotOptimize(trackFrame(presenter, frames[count > 1 ? order.next(count) : 0]));
}

BENCHMARK(pitchBlitFloor);
BENCHMARK(renderStillTitle);
BENCHMARK(renderPlay)->ArgName("kept")->Arg(1)->Arg(0);
BENCHMARK(trackChanges)->ArgName("scene")->Arg(0)->Arg(1)->Arg(2);

} // namespace
