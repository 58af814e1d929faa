// hold_test.cpp: an event the rules read repeats while it stays in lastEvent, in the game and in its replay alike.
#include "event_line.h"
#include "fixtures.h"
#include "match/input.h"
#include "match/step.h"
#include "platform/input_event.h"
#include "platform/platform.h"
#include "platform/virtual/platform_virtual.h"
#include "replay/recorder.h"
#include "sdl_events.h"
#include "shell/main_loop.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A key the rules do not read yet, read here as the next one added would be:
// each pass that handles it is counted.
constexpr SDLKey standInKey = SDLK_F5;
int standInHandled = 0;

bool isStandIn(const InputEvent& event) { return event.kind == InputKind::KeyDown && event.key == standInKey; }

bool readWithStandIn(const SDL_Event& event) { return rulesRead(event) || isStandIn(inputEventOf(event)); }

struct ExitAsked {};
void throwExit(int) { throw ExitAsked{}; }

// The world after a pass: the match byte for byte and the stand-in's count.
struct World {
    MatchState match;
    int standInHandled;
};

World worldNow()
{
    World world;
    std::memcpy(&world.match, &match, sizeof match);
    world.standInHandled = standInHandled;
    return world;
}

// runOnePass with the stand-in key handled too; false when the pass ended the game.
bool pass()
{
    platformPollEvent(&match.lastEvent);
    try {
        if (isStandIn(match.lastEvent))
            ++standInHandled;
        handleEvent();
    } catch (const ExitAsked&) {
        return false;
    }
    stepMatch();
    return true;
}

// Red holding the ball in play, so that every click and its repeats change the world.
void startPlay(const MatchState& start)
{
    std::memcpy(&match, &start, sizeof match);
    virtualReset();
    virtualPlatform.drawFrames = false;
    virtualPlatform.onExit = throwExit;
    standInHandled = 0;
}

// The game played with `session` (one event or none a pass), its worlds pass by pass and the recording.
std::vector<World> play(const MatchState& start, const std::vector<std::optional<SDL_Event>>& session,
                        std::string& script)
{
    startPlay(start);
    char chars[4096];
    ScriptText text{chars, sizeof chars};
    ReplayPosition position;
    std::vector<World> worlds;
    for (const std::optional<SDL_Event>& event : session) {
        if (event)
            virtualQueueEvent(*event);
        PassRecord record;
        record.polled = event.has_value();
        if (event)
            record.event = *event;
        appendPass(text, position, record, readWithStandIn);
        if (!pass())
            break;
        worlds.push_back(worldNow());
    }
    appendOwedSteps(text, position);
    script.assign(chars, text.length);
    return worlds;
}

// The recording replayed as tarvolo-trace does: events queued, `step N` runs N passes.
std::vector<World> replay(const MatchState& start, const std::string& script)
{
    startPlay(start);
    std::vector<World> worlds;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        Command command{};
        std::string message;
        if (parseLine(line.data(), command, message) != ParseResult::Parsed)
            continue;
        if (SDL_Event event; commandEvent(command, event))
            virtualQueueEvent(event);
        if (command.kind != CommandKind::Step)
            continue;
        for (uint64_t i = 0; i < command.values[0]; ++i) {
            if (!pass())
                return worlds;
            worlds.push_back(worldNow());
        }
    }
    return worlds;
}

TEST(Hold, EveryEventTheRulesReadRepeatsInTheReplayAsInTheGameUntilAMotionEndsIt)
{
    const SDL_Event read[] = {
        pressEvent(400, 500),
        pressEvent(300, 30, SDL_BUTTON_RIGHT),
        keyEvent(SDL_KEYDOWN, SDLK_ESCAPE),
        keyEvent(SDL_KEYDOWN, standInKey),
    };
    useStandardPictures();
    putBall(300, 400, Red);
    match.introShown = false;
    match.waiting = false;
    MatchState start;
    std::memcpy(&start, &match, sizeof start);
    for (const SDL_Event& event : read) {
        SCOPED_TRACE(eventLine(event));
        ASSERT_TRUE(readWithStandIn(event));
        std::string script;
        const std::vector<World> game = play(start, {event, std::nullopt, motionEvent(10, 10), std::nullopt}, script);
        const std::vector<World> replayed = replay(start, script);
        SCOPED_TRACE(script);
        ASSERT_EQ(replayed.size(), game.size());
        for (size_t i = 0; i < game.size(); ++i) {
            EXPECT_EQ(replayed[i].standInHandled, game[i].standInHandled) << "pass " << i + 1;
            EXPECT_EQ(std::memcmp(&replayed[i].match, &game[i].match, sizeof(MatchState)), 0) << "pass " << i + 1;
        }
    }
}

} // namespace
