// script_test.cpp: every event the platform can hand out, written as its script line and read back.
#include "event_line.h"
#include "replay/script.h"
#include "sdl_events.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Every type SDL can queue, each as SDL hands it out with what the rules read of it; of the
// other types (window, joystick, user events) the rules read only the arrival.
std::vector<SDL_Event> everyKindOfEvent()
{
    // Coordinates run up to 65535, the largest an SDL mouse event's 16-bit fields hold, and the
    // button up to 255, the largest its 8-bit field holds. The keys include both ends of SDL's
    // range, SDLK_FIRST and SDLK_LAST - 1.
    std::vector<SDL_Event> events = {
        pressEvent(300, 30),
        pressEvent(0, 65535, SDL_BUTTON_RIGHT),
        pressEvent(65535, 0, SDL_BUTTON_WHEELDOWN),
        pressEvent(1, 2, 255),
        releaseEvent(300, 30),
        releaseEvent(5, 6, SDL_BUTTON_MIDDLE),
        motionEvent(599, 669),
        motionEvent(0, 0),
        motionEvent(65535, 65535),
        keyEvent(SDL_KEYDOWN, SDLK_ESCAPE),
        keyEvent(SDL_KEYUP, SDLK_ESCAPE),
        keyEvent(SDL_KEYDOWN, SDLK_FIRST),
        keyEvent(SDL_KEYUP, static_cast<SDLKey>(SDLK_LAST - 1)),
    };
    for (const SDL_Event& event : bareEventOfEveryOtherType())
        events.push_back(event);
    return events;
}

TEST(ScriptFormat, EveryEventBecomesALineThatReadsBackAsTheSameEvent)
{
    for (const SDL_Event& event : everyKindOfEvent()) {
        const std::string line = eventLine(event);
        SCOPED_TRACE("type " + std::to_string(event.type) + ", line " + line);
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\n');
        std::string words = line;
        Command command{};
        std::string message;
        ASSERT_EQ(parseLine(words.data(), command, message), ParseResult::Parsed) << message;
        SDL_Event readBack;
        ASSERT_TRUE(commandEvent(command, readBack));
        EXPECT_EQ(std::memcmp(&readBack, &event, sizeof event), 0);
        EXPECT_EQ(eventLine(readBack), line);
    }
}

// A body that hands over a position past the window's edge (the web's SDL gives -9 past the top) or past what
// a line can say still makes a line the reader takes, at the nearest coordinate it can say.
TEST(ScriptFormat, ACoordinateOutOfRangeIsWrittenAsTheNearestOneALineHolds)
{
    const struct {
        int64_t given;
        uint64_t written;
    } cases[] = {
        {-9, 0}, {-1, 0}, {INT32_MIN, 0}, {0, 0}, {669, 669}, {65535, 65535}, {65536, 65535}, {INT32_MAX, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        char chars[maxWrittenLineLength];
        ScriptText text{chars, sizeof chars};
        appendCommandLine(
            text, Command{CommandKind::Release, {scriptCoordinate(c.given), scriptCoordinate(c.given), 1}, nullptr});
        std::string words(chars, text.length - 1);
        Command command{};
        std::string message;
        ASSERT_EQ(parseLine(words.data(), command, message), ParseResult::Parsed) << words << ": " << message;
        EXPECT_EQ(command.values[0], c.written);
        EXPECT_EQ(command.values[1], c.written);
    }
}

TEST(ScriptFormat, OnlyTheEventCommandsQueueAnEvent)
{
    const struct {
        const char* line;
        bool queues;
    } cases[] = {
        {"press 1 2", true},  {"release 1 2", true}, {"motion 1 2", true}, {"keydown 27", true},
        {"keyup 27", true},   {"quit", true},        {"event 17", true},   {"time 5", false},
        {"advance 5", false}, {"pace 16", false},    {"step 3", false},    {"snap frame.bmp", false},
    };
    std::set<CommandKind> tried;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string words = c.line;
        Command command{};
        std::string message;
        ASSERT_EQ(parseLine(words.data(), command, message), ParseResult::Parsed) << message;
        SDL_Event event;
        EXPECT_EQ(commandEvent(command, event), c.queues);
        tried.insert(command.kind);
    }
    for (const CommandForm& form : commandTable())
        EXPECT_TRUE(tried.contains(form.kind)) << "no case says whether " << form.name << " queues an event";
}

// An event command is also what its event is written as, so a recording keeps the event whole.
TEST(ScriptFormat, EveryEventCommandIsWhatItsEventIsWrittenAs)
{
    for (const CommandForm& form : commandTable()) {
        SCOPED_TRACE(form.name);
        Command command{form.kind, {}, nullptr};
        for (int i = 0; i < form.required + form.optional; ++i)
            command.values[i] = std::min<uint64_t>(form.arguments[i].limit, 1);
        if (SDL_Event event; commandEvent(command, event)) {
            EXPECT_EQ(eventCommand(event).kind, form.kind);
        }
    }
}

TEST(ScriptFormat, ACommandLineLeavesOutAnOptionalArgumentAtItsDefault)
{
    // An argument equal to its default is not written: a step count of 1 gives "step", and the
    // left button gives "press 3 4", while the right button adds its number, 3. The large step
    // count does not fit in 32 bits, and the time is the largest unsigned 32-bit value, so a
    // narrowed number would show.
    const struct {
        Command command;
        const char* line;
    } cases[] = {
        {{CommandKind::Step, {1}, nullptr}, "step\n"},
        {{CommandKind::Step, {1000000000000}, nullptr}, "step 1000000000000\n"},
        {{CommandKind::Time, {4294967295}, nullptr}, "time 4294967295\n"},
        {{CommandKind::Press, {3, 4, SDL_BUTTON_LEFT}, nullptr}, "press 3 4\n"},
        {{CommandKind::Press, {3, 4, SDL_BUTTON_RIGHT}, nullptr}, "press 3 4 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        char chars[maxWrittenLineLength];
        ScriptText text{chars, sizeof chars};
        appendCommandLine(text, c.command);
        // The string is built from text.length, so the comparison does not depend on a terminating
        // zero in chars.
        EXPECT_EQ(std::string(chars, text.length), c.line);
    }
}

} // namespace
