// trace_run.cpp: the script's commands carried out on the virtual platform and the real game.
#include "trace/trace_run.h"

#include "gfx/render.h"
#include "platform/platform_virtual.h"
#include "shell/main_loop.h"
#include "shell/match_state.h"
#include "trace/trace_lines.h"
#include "trace/trace_snap.h"

#include <cstdio>

namespace {

constexpr uint64_t tickLimit = UINT32_MAX;

SDL_Event mouseButtonEvent(const Command& command, Uint8 type, Uint8 state)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.button = static_cast<Uint8>(command.values[2]);
    event.button.state = state;
    event.button.x = static_cast<Uint16>(command.values[0]);
    event.button.y = static_cast<Uint16>(command.values[1]);
    return event;
}

SDL_Event motionEvent(const Command& command)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(command.values[0]);
    event.motion.y = static_cast<Uint16>(command.values[1]);
    return event;
}

SDL_Event keyEvent(const Command& command, Uint8 type, Uint8 state)
{
    SDL_Event event{};
    event.key.type = type;
    event.key.state = state;
    event.key.keysym.sym = static_cast<SDLKey>(command.values[0]);
    return event;
}

SDL_Event quitEvent()
{
    SDL_Event event{};
    event.quit.type = SDL_QUIT;
    return event;
}

// An event of a type the rules never look into: only its arrival counts.
SDL_Event typedEvent(const Command& command)
{
    SDL_Event event{};
    event.type = static_cast<Uint8>(command.values[0]);
    return event;
}

bool queueEvent(const SDL_Event& event, char* message)
{
    if (virtualQueueEvent(event))
        return true;
    std::snprintf(message, messageSize, "the event queue is full");
    return false;
}

bool setTicks(uint64_t ms, char* message)
{
    if (ms < virtualPlatform.ticks) {
        std::snprintf(message, messageSize, "time goes backwards, from %u to %llu", virtualPlatform.ticks,
                      static_cast<unsigned long long>(ms));
        return false;
    }
    virtualPlatform.ticks = static_cast<Uint32>(ms);
    return true;
}

bool advanceTicks(uint64_t ms, char* message)
{
    if (virtualPlatform.ticks + ms > tickLimit) {
        std::snprintf(message, messageSize, "the counter would pass %llu", static_cast<unsigned long long>(tickLimit));
        return false;
    }
    virtualPlatform.ticks += static_cast<Uint32>(ms);
    return true;
}

void printState(Trace& trace) { keepLine(*trace.output, formatState(lineSpace(*trace.output), trace.passes)); }

bool snapFrame(Trace& trace, const char* file, char* message)
{
    if (!trace.frameDrawn) {
        drawFrame();
        trace.frameDrawn = true;
    }
    return saveSnapshot(match.screen, file, message, messageSize);
}

} // namespace

void startTrace(Trace& trace)
{
    trace.drawEveryPass = !frameCoversScreen();
    virtualPlatform.drawFrames = trace.drawEveryPass;
    keepLine(*trace.output, formatHeader(lineSpace(*trace.output)));
    printState(trace);
}

void runPass(Trace& trace)
{
    if (trace.beforePass)
        trace.beforePass();
    ++trace.passes;
    virtualBeginPass();
    runOnePass();
    trace.frameDrawn = trace.drawEveryPass;
    printState(trace);
    // Past 49 days the counter wraps, as SDL's own does.
    virtualPlatform.ticks += trace.pace;
}

bool runCommand(Trace& trace, const Command& command, char* message)
{
    switch (command.kind) {
    case CommandKind::Time:
        return setTicks(command.values[0], message);
    case CommandKind::Advance:
        return advanceTicks(command.values[0], message);
    case CommandKind::Pace:
        trace.pace = static_cast<Uint32>(command.values[0]);
        return true;
    case CommandKind::Press:
        return queueEvent(mouseButtonEvent(command, SDL_MOUSEBUTTONDOWN, SDL_PRESSED), message);
    case CommandKind::Release:
        return queueEvent(mouseButtonEvent(command, SDL_MOUSEBUTTONUP, SDL_RELEASED), message);
    case CommandKind::Motion:
        return queueEvent(motionEvent(command), message);
    case CommandKind::KeyDown:
        return queueEvent(keyEvent(command, SDL_KEYDOWN, SDL_PRESSED), message);
    case CommandKind::KeyUp:
        return queueEvent(keyEvent(command, SDL_KEYUP, SDL_RELEASED), message);
    case CommandKind::Quit:
        return queueEvent(quitEvent(), message);
    case CommandKind::Event:
        return queueEvent(typedEvent(command), message);
    case CommandKind::Step:
        for (uint64_t i = 0; i < command.values[0]; ++i)
            runPass(trace);
        return true;
    case CommandKind::Snap:
        return snapFrame(trace, command.file, message);
    }
    return true;
}
