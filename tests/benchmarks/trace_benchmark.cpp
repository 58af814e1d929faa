// trace_benchmark.cpp: passes a second of tarvolo-trace's loop, its lines kept in memory, against the bare step.
//
// Both play the tool's soak: a match in play at 16 ms a pass, a new one whenever one ends. bareStep is
// stepMatch alone, which places the pictures and draws nothing; tracePass is the tool's own pass around it (the
// poll, the held click, the JSON line), with the lines going into memory instead of a file, so the ratio
// of the two is what the tool adds to the rules.
#include "../sdl_events.h"
#include "match/match_state.h"
#include "match/step.h"
#include "platform/virtual/platform_virtual.h"
#include "trace/trace_run.h"
#include "world.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Uint32 msPerPass = 16;

char lines[size_t{1} << 20];
size_t linesDrained = 0;

void keepInMemory(TraceOutput& output)
{
    linesDrained += output.used;
    output.used = 0;
}

void bareStep(benchmark::State& state)
{
    startMatch();
    virtualPlatform.drawFrames = false;
    for (auto _ : state) {
        stepMatch();
        virtualPlatform.ticks += msPerPass;
        if (match.matchOver) {
            state.PauseTiming();
            startMatch();
            virtualPlatform.drawFrames = false;
            state.ResumeTiming();
        }
        virtualBeginPass();
    }
    state.SetItemsProcessed(state.iterations());
}

// As the tool starts a script of a press on the pitch held from the first pass on.
void startTracing(Trace& trace)
{
    startMatch();
    virtualQueueEvent(pressEvent(150, 500));
    startTrace(trace);
}

void tracePass(benchmark::State& state)
{
    TraceOutput output{lines, sizeof lines, 0, keepInMemory};
    Trace trace{&output};
    trace.pace = msPerPass;
    linesDrained = 0;
    startTracing(trace);
    for (auto _ : state) {
        runPass(trace);
        if (match.matchOver) {
            state.PauseTiming();
            startTracing(trace);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(linesDrained + output.used));
}

BENCHMARK(bareStep);
BENCHMARK(tracePass);

} // namespace
