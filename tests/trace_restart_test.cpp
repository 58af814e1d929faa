// trace_restart_test.cpp: a run started over from its beginning plays exactly as the run from start-up.
#include "fixtures.h"
#include "match/numeric.h"
#include "platform/virtual/platform_virtual.h"
#include "trace/trace_run.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string printed;

void keepPrinted(TraceOutput& output)
{
    printed.append(output.data, output.used);
    output.used = 0;
}

char outputData[1 << 16];
TraceOutput output{outputData, sizeof outputData, 0, keepPrinted};

void run(Trace& trace, const Command& command)
{
    std::string message;
    ASSERT_TRUE(runCommand(trace, command, message)) << message;
}

// Every line printed by a run that clicks at (x, y), then plays `passes` passes 17 ms apart, with a goal's pause.
std::string play(Trace& trace, uint64_t x, uint64_t y, uint64_t passes)
{
    printed.clear();
    run(trace, {CommandKind::Press, {x, y, SDL_BUTTON_LEFT}, nullptr});
    run(trace, {CommandKind::Step, {1}, nullptr});
    run(trace, {CommandKind::Release, {x, y, SDL_BUTTON_LEFT}, nullptr});
    run(trace, {CommandKind::Pace, {17}, nullptr});
    run(trace, {CommandKind::Step, {passes}, nullptr});
    run(trace, {CommandKind::Advance, {5000}, nullptr});
    run(trace, {CommandKind::Step, {passes}, nullptr});
    keepPrinted(output);
    return printed;
}

std::vector<int> draws()
{
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(randomUpTo(1000));
    return drawn;
}

TEST(TraceRestart, PlaysAgainAsFromStartUp)
{
    useStandardPictures();
    Trace trace{&output};
    restartTrace(trace);
    const std::string first = play(trace, 150, 500, 400);
    ASSERT_NE(first.find("\"step\":801"), std::string::npos);
    ASSERT_NE(first.find("\"seconds\":5"), std::string::npos);
    draws();
    play(trace, 400, 300, 300); // another run meanwhile: other clicks, a later clock, an event left queued
    run(trace, {CommandKind::KeyDown, {SDLK_a}, nullptr});
    restartTrace(trace);
    EXPECT_EQ(play(trace, 150, 500, 400), first);
}

TEST(TraceRestart, DrawsTheRulesRandomNumbersFromTheFirstAgain)
{
    useStandardPictures();
    Trace trace{&output};
    restartTrace(trace);
    const std::vector<int> first = draws();
    draws();
    restartTrace(trace);
    EXPECT_EQ(draws(), first);
}

} // namespace
