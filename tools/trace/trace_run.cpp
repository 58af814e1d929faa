// trace_run.cpp: the script's commands carried out on the virtual platform and the real game.
#include "trace/trace_run.h"

#include "gfx/assets.h"
#include "gfx/render.h"
#include "match/match_state.h"
#include "platform/virtual/platform_virtual.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "trace/trace_lines.h"
#include "trace/trace_snap.h"

#include <cstdio>
#include <string>

namespace {

bool queueEvent(const SDL_Event& event, std::string& why)
{
    if (virtualQueueEvent(event))
        return true;
    why = "the event queue is full: at most " + std::to_string(virtualQueueCapacity) +
          " events are queued before a step";
    return false;
}

bool setTicks(uint64_t ms, std::string& why)
{
    // Setting the clock to the time it already shows is accepted; only an earlier time is refused.
    if (ms < virtualPlatform.ticks) {
        why = scriptMessage("time goes backwards, from %u to %llu", virtualPlatform.ticks,
                            static_cast<unsigned long long>(ms));
        return false;
    }
    virtualPlatform.ticks = static_cast<Uint32>(ms);
    return true;
}

bool advanceTicks(uint64_t ms, std::string& why)
{
    // The sum is made in 64 bits, so it cannot wrap at the 32-bit counter's end before the
    // comparison: 4294967000 + 500 is 4294967500 here, not 204.
    if (virtualPlatform.ticks + ms > scriptTickLimit) {
        why = scriptMessage("the counter would pass %llu", static_cast<unsigned long long>(scriptTickLimit));
        return false;
    }
    virtualPlatform.ticks += static_cast<Uint32>(ms);
    return true;
}

// lineSpace may drain the output and reset its used count, so it has to run before the line is
// formatted; keepLine then counts the line in.
void printState(Trace& trace) { keepLine(*trace.output, formatState(lineSpace(*trace.output), trace.passes)); }

bool snapFrame(Trace& trace, const char* file, std::string& why)
{
    // A second snap before the next pass finds frameDrawn set and saves the same pixels without
    // drawing again.
    if (!trace.frameDrawn) {
        drawFrame();
        trace.frameDrawn = true;
    }
    return saveSnapshot(assets.screen, file, why);
}

} // namespace

void startTrace(Trace& trace)
{
    trace.drawEveryPass = !frameCoversScreen();
    virtualPlatform.drawFrames = trace.drawEveryPass;
    keepLine(*trace.output, formatHeader(lineSpace(*trace.output)));
    printState(trace);
}

// drawEveryPass and beforePass keep their values, so a run shown in the window stays shown after
// the restart.
void restartTrace(Trace& trace)
{
    restartMatch();
    virtualRestart();
    trace.passes = 0;
    trace.pace = 0;
    trace.frameDrawn = true;
    // While this stays set, runPass returns before its pass and a step command runs nothing.
    trace.startingOver = false;
}

void runPass(Trace& trace)
{
    if (trace.beforePass)
        trace.beforePass();
    if (trace.startingOver)
        return;
    // Counted before the pass runs, so that reportExit names the right pass when the game ends
    // inside it.
    ++trace.passes;
    virtualBeginPass();
    runOnePass();
    trace.frameDrawn = trace.drawEveryPass;
    printState(trace);
    // Past 49 days the counter wraps, as SDL's own does.
    virtualPlatform.ticks += trace.pace;
}

bool runCommand(Trace& trace, const Command& command, std::string& why)
{
    if (SDL_Event event; commandEvent(command, event))
        return queueEvent(event, why);
    switch (command.kind) {
    case CommandKind::Time:
        return setTicks(command.values[0], why);
    case CommandKind::Advance:
        return advanceTicks(command.values[0], why);
    case CommandKind::Pace:
        // Takes effect from the end of the next pass: with the clock at 1000 and a pace of 40,
        // three steps start at 1000, 1040 and 1080 if nothing else moves it.
        trace.pace = static_cast<Uint32>(command.values[0]);
        return true;
    case CommandKind::Step:
        // A count of 0 succeeds without a pass. A restart asked for midway also returns true, and
        // runScript then sees startingOver and rewinds.
        for (uint64_t i = 0; i < command.values[0] && !trace.startingOver; ++i)
            runPass(trace);
        return true;
    case CommandKind::Snap:
        return snapFrame(trace, command.file, why);
    case CommandKind::Press:
    case CommandKind::Release:
    case CommandKind::Motion:
    case CommandKind::KeyDown:
    case CommandKind::KeyUp:
    case CommandKind::Quit:
    case CommandKind::Event:
        break; // queued above
    }
    return true;
}
