// step_benchmark.cpp: the cost of one simulation step, without drawing.
//
// Runs from the directory that holds data/ (the real pictures set the sizes the
// rules read). The floor is the least work any step does, the ten players'
// distances, measured in the same run so the step can be read against it.
#include "match/ball.h"
#include "match/numeric.h"
#include "match/red_team.h"
#include "match/step.h"
#include "match/yellow_team.h"
#include "platform/virtual/platform_virtual.h"
#include "world.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int stepsPerMatch = 3 * 60 * 60 + 60;

void simulateWithoutDrawing()
{
    runClock();
    holdSuspendedPlay();
    stepBall();
    stepRedTeam();
    stepYellowTeam();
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
