// step_benchmark.cpp: the cost of one simulation step, without drawing.
//
// Runs from the directory that holds data/ (the real pictures set the sizes the
// rules read). The floor is the least work any step does, the ten players'
// distances, measured in the same run so the step can be read against it.
#include "benchmark_world.h"
#include "gfx/render.h"
#include "match/ball.h"
#include "match/numeric.h"
#include "match/red_team.h"
#include "match/step.h"
#include "match/yellow_team.h"
#include "platform/platform_virtual.h"
#include "shell/main_loop.h"
#include "shell/match_state.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Uint32 msPerStep = 16; // about 60 steps a second
constexpr int stepsPerMatch = 3 * 60 * 60 + 60;

MatchState freshWorld;

void simulateWithoutDrawing()
{
    runClock();
    holdSuspendedPlay();
    stepBall();
    stepRedTeam();
    stepYellowTeam();
}

// Steers Red around the pitch and shoots now and then, so both teams keep
// chasing, carrying and shooting for the whole match.
void steer(int step)
{
    if (step % 90 == 0)
        click(static_cast<uint16_t>(120 + (step * 37) % 360), static_cast<uint16_t>(150 + (step * 53) % 400));
    if (step % 240 == 120)
        click(300, 30);
}

void distancesFloor(benchmark::State& state)
{
    startMatch();
    for (auto _ : state) {
        int sum = 0;
        for (const RedPlayer& p : match.redTeam)
            sum += distanceBetween(p.x, p.y, match.ballX, match.ballY) + distanceBetween(p.x, p.y, p.homeX, p.homeY);
        for (const YellowPlayer& p : match.yellowTeam)
            sum += distanceBetween(p.x, p.y, match.ballX, match.ballY) + distanceBetween(p.x, p.y, p.homeX, p.homeY);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}

void oneStep(benchmark::State& state)
{
    startMatch();
    int step = 0;
    for (auto _ : state) {
        steer(step++);
        simulateWithoutDrawing();
        virtualPlatform.ticks += msPerStep;
        if (match.matchOver) {
            state.PauseTiming();
            startMatch();
            state.ResumeTiming();
        }
        virtualBeginPass();
    }
}

void wholeMatch(benchmark::State& state)
{
    long goals = 0;
    for (auto _ : state) {
        startMatch();
        for (int step = 0; step < stepsPerMatch && !match.matchOver; ++step) {
            steer(step);
            const int scoredBefore = match.redScore + match.yellowScore;
            simulateWithoutDrawing();
            goals += match.redScore + match.yellowScore - scoredBefore > 0;
            virtualPlatform.ticks += msPerStep;
            virtualBeginPass();
        }
        benchmark::DoNotOptimize(match.ballX);
    }
    state.counters["steps"] = stepsPerMatch;
    state.counters["goalsPerMatch"] = benchmark::Counter(static_cast<double>(goals) / state.iterations());
}

BENCHMARK(distancesFloor);
BENCHMARK(oneStep);
BENCHMARK(wholeMatch)->Unit(benchmark::kMillisecond);

} // namespace

void click(uint16_t x, uint16_t y)
{
    match.lastEvent.type = SDL_MOUSEBUTTONDOWN;
    match.lastEvent.button.x = x;
    match.lastEvent.button.y = y;
    handleEvent();
    match.lastEvent.type = SDL_MOUSEBUTTONUP;
}

void startMatch()
{
    std::memcpy(&match, &freshWorld, sizeof match);
    virtualReset();
    click(300, 200);
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    startUp();
    renderFrame(); // places the goals, which the rules read
    std::memcpy(&freshWorld, &match, sizeof match);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::_Exit(0);
}
