// trace_clock_test.cpp: every command moves the run's clock as its row of the command table says.
//
// The watch's length of a script is read from the rows alone (applyClockEffect), ahead of the run: a
// command whose row and run disagree would show a length the replay never reaches.
#include "fixtures.h"
#include "platform/virtual/platform_virtual.h"
#include "trace/trace_run.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

char outputData[1 << 16];
void dropPrinted(TraceOutput& output) { output.used = 0; }
TraceOutput output{outputData, sizeof outputData, 0, dropPrinted};

// The command of `form` with each number 3 (within every argument's limit) and a frame file for snap.
Command sampleOf(const CommandForm& form, const std::string& file)
{
    Command command{form.kind, {}, file.c_str()};
    for (int i = 0; i < form.required + form.optional; ++i)
        command.values[i] = form.arguments[i].limit ? 3 : 0;
    return command;
}

TEST(TraceClock, EveryCommandMovesTheClockAsItsRowSays)
{
    useStandardPictures();
    Trace trace{&output};
    const std::string frame = testing::TempDir() + "trace_clock_frame.bmp";
    for (const CommandForm& form : commandTable()) {
        SCOPED_TRACE(form.name);
        restartTrace(trace);
        trace.pace = 17;
        virtualPlatform.ticks = 1;
        ScriptClock predicted{1, 17};
        const Command command = sampleOf(form, frame);
        applyClockEffect(predicted, command);
        std::string why;
        ASSERT_TRUE(runCommand(trace, command, why)) << why;
        EXPECT_EQ(virtualPlatform.ticks, predicted.ticks);
        EXPECT_EQ(trace.pace, predicted.pace);
    }
    std::remove(frame.c_str());
}

TEST(TraceClock, TheLengthHoldsAtTheTickLimit)
{
    const struct {
        const char* name;
        ScriptClock before;
        Command command;
        uint64_t ticks;
    } cases[] = {
        {"advance past the limit", {scriptTickLimit - 5, 0}, {CommandKind::Advance, {10}, nullptr}, scriptTickLimit},
        {"passes past the limit", {0, 1000}, {CommandKind::Step, {5'000'000}, nullptr}, scriptTickLimit},
        {"a pace of 0 keeps the clock", {7, 0}, {CommandKind::Step, {1'000'000'000'000}, nullptr}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptClock clock = c.before;
        applyClockEffect(clock, c.command);
        EXPECT_EQ(clock.ticks, c.ticks);
    }
}

} // namespace
