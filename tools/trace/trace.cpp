// trace.cpp: tarvolo-trace runs the real game headless from a script and prints the world after every pass as JSON
// lines.
#include "platform/platform_virtual.h"
#include "shell/main_loop.h"
#include "shell/match_state.h"
#include "shell/startup.h"

#include <SDL.h>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int exitBadScript = 2;
constexpr size_t maxLineLength = 4096;
constexpr int maxArguments = 3;
constexpr size_t messageSize = 512;
// Enough for a few hundred state lines between writes, so a long run is not
// bound by system calls.
constexpr size_t outputBufferSize = size_t{1} << 20;

constexpr uint64_t tickLimit = UINT32_MAX;
constexpr uint64_t coordinateLimit = UINT16_MAX;
constexpr uint64_t buttonLimit = UINT8_MAX;
// Beyond the last key symbol SDL defines, a value would not be an SDLKey at all.
constexpr uint64_t keyLimit = SDLK_LAST - 1;
constexpr uint64_t passLimit = 1'000'000'000'000;

enum class CommandKind { Time, Advance, Pace, Press, Release, Motion, KeyDown, KeyUp, Quit, Step, Snap };

struct Argument {
    const char* name;
    uint64_t limit; // 0: a file name, not a number
};

struct CommandForm {
    const char* name;
    CommandKind kind;
    int required;
    int optional;
    uint64_t defaultValue; // of the one optional argument
    Argument arguments[maxArguments];
};

constexpr CommandForm commandForms[] = {
    {"time", CommandKind::Time, 1, 0, 0, {{"MS", tickLimit}}},
    {"advance", CommandKind::Advance, 1, 0, 0, {{"MS", tickLimit}}},
    {"pace", CommandKind::Pace, 1, 0, 0, {{"MS", tickLimit}}},
    {"press",
     CommandKind::Press,
     2,
     1,
     SDL_BUTTON_LEFT,
     {{"X", coordinateLimit}, {"Y", coordinateLimit}, {"BUTTON", buttonLimit}}},
    {"release",
     CommandKind::Release,
     2,
     1,
     SDL_BUTTON_LEFT,
     {{"X", coordinateLimit}, {"Y", coordinateLimit}, {"BUTTON", buttonLimit}}},
    {"motion", CommandKind::Motion, 2, 0, 0, {{"X", coordinateLimit}, {"Y", coordinateLimit}}},
    {"keydown", CommandKind::KeyDown, 1, 0, 0, {{"SYM", keyLimit}}},
    {"keyup", CommandKind::KeyUp, 1, 0, 0, {{"SYM", keyLimit}}},
    {"quit", CommandKind::Quit, 0, 0, 0, {}},
    {"step", CommandKind::Step, 0, 1, 1, {{"N", passLimit}}},
    {"snap", CommandKind::Snap, 1, 0, 0, {{"FILE", 0}}},
};

struct Command {
    CommandKind kind;
    uint64_t values[maxArguments];
    const char* file;
};

struct Trace {
    unsigned long long passes = 0;
    Uint32 pace = 0;
};

Trace trace;

void printRect(const char* key, const SDL_Rect& rect) { std::fprintf(stdout, ",\"%s\":[%d,%d]", key, rect.x, rect.y); }

void printSize(const char* key, const SDL_Surface* picture, const char* separator)
{
    std::fprintf(stdout, "%s\"%s\":[%d,%d]", separator, key, pictureWidth(picture), pictureHeight(picture));
}

void printHeader()
{
    std::fputs("{\"sizes\":{", stdout);
    printSize("field", match.fieldImage, "");
    printSize("intro", match.introImage, ",");
    printSize("redPlayer", match.redPlayerImage, ",");
    printSize("yellowPlayer", match.yellowPlayerImage, ",");
    printSize("bottomGoal", match.bottomGoalImage, ",");
    printSize("topGoal", match.topGoalImage, ",");
    printSize("ball", match.ballImage, ",");
    printSize("target", match.targetImage, ",");
    printSize("win", match.winImage, ",");
    printSize("lose", match.loseImage, ",");
    printSize("playButton", match.playButtonImage, ",");
    std::fputs("}}\n", stdout);
}

void printPhaseAndClock(unsigned long long step)
{
    std::fprintf(stdout,
                 "{\"step\":%llu,\"ticks\":%u,\"introShown\":%d,\"waiting\":%d,\"matchOver\":%d,\"redWon\":%d,"
                 "\"clockBase\":%u,\"seconds\":%u,\"minutes\":%d,\"redScore\":%d,\"yellowScore\":%d",
                 step, virtualPlatform.ticks, match.introShown, match.waiting, match.matchOver, match.redWon,
                 match.clockBase, match.seconds, match.minutes, match.redScore, match.yellowScore);
}

void printBallAndSteering()
{
    std::fprintf(stdout,
                 ",\"kickoffX\":%d,\"kickoffY\":%d,\"ballX\":%d,\"ballY\":%d,\"ballFlight\":%d,"
                 "\"shotAngle\":%.17g,\"shotDrift\":%.17g,\"possession\":%d,\"selectedIndex\":%d,"
                 "\"targetX\":%d,\"targetY\":%d",
                 match.kickoffX, match.kickoffY, match.ballX, match.ballY, match.ballFlight, match.shotAngle,
                 match.shotDrift, match.possession, match.selectedIndex, match.targetX, match.targetY);
}

void printPassRecord()
{
    std::fputs(",\"sounds\":[", stdout);
    for (int i = 0; i < virtualPlatform.soundCount; ++i)
        std::fprintf(stdout, i == 0 ? "%d" : ",%d", virtualPlatform.sounds[i]);
    std::fprintf(stdout, "],\"delayMs\":%u", virtualPlatform.delayMs);
}

void printRedTeam()
{
    std::fputs(",\"red\":[", stdout);
    for (int i = 0; i < teamSize; ++i) {
        const RedPlayer& p = match.redTeam[i];
        std::fprintf(stdout,
                     "%s{\"selected\":%d,\"homeX\":%d,\"homeY\":%d,\"x\":%d,\"y\":%d,\"state\":%d,"
                     "\"distHome\":%d,\"distBall\":%d,\"role\":%d}",
                     i == 0 ? "" : ",", p.selected, p.homeX, p.homeY, p.x, p.y, p.state, p.distHome, p.distBall,
                     p.role);
    }
    std::fputc(']', stdout);
}

void printYellowTeam()
{
    std::fputs(",\"yellow\":[", stdout);
    for (int i = 0; i < teamSize; ++i) {
        const YellowPlayer& p = match.yellowTeam[i];
        std::fprintf(stdout,
                     "%s{\"homeX\":%d,\"homeY\":%d,\"x\":%d,\"y\":%d,\"state\":%d,"
                     "\"distHome\":%d,\"distBall\":%d,\"distGoal\":%d,\"role\":%d}",
                     i == 0 ? "" : ",", p.homeX, p.homeY, p.x, p.y, p.state, p.distHome, p.distBall, p.distGoal,
                     p.role);
    }
    std::fputc(']', stdout);
}

void printState(unsigned long long step)
{
    printPhaseAndClock(step);
    printBallAndSteering();
    printRect("topGoalRect", match.topGoalRect);
    printRect("bottomGoalRect", match.bottomGoalRect);
    printRect("playButtonRect", match.playButtonRect);
    printPassRecord();
    printRedTeam();
    printYellowTeam();
    std::fputs("}\n", stdout);
}

// Escape ends the game from inside the pass, so its line is written here.
void reportExit(int status)
{
    std::fprintf(stdout, "{\"exit\":%d,\"step\":%llu}\n", status, trace.passes);
    std::fflush(stdout);
}

void runPass()
{
    ++trace.passes;
    virtualBeginPass();
    runOnePass();
    printState(trace.passes);
    // Past 49 days the counter wraps, as SDL's own does.
    virtualPlatform.ticks += trace.pace;
}

const CommandForm* findCommand(const char* name)
{
    for (const CommandForm& form : commandForms)
        if (std::strcmp(form.name, name) == 0)
            return &form;
    return nullptr;
}

bool allDigits(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text; ++text)
        if (!std::isdigit(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

bool parseNumber(const char* command, const char* token, const Argument& argument, uint64_t& value, char* message)
{
    if (token[0] == '-' && allDigits(token + 1)) {
        std::snprintf(message, messageSize, "%s: %s must not be negative", command, argument.name);
        return false;
    }
    if (!allDigits(token)) {
        std::snprintf(message, messageSize, "%s: %s \"%s\" is not a whole number", command, argument.name, token);
        return false;
    }
    value = 0;
    for (const char* digit = token; *digit; ++digit) {
        value = value * 10 + static_cast<uint64_t>(*digit - '0');
        if (value > argument.limit) {
            std::snprintf(message, messageSize, "%s: %s %s is outside 0..%llu", command, argument.name, token,
                          static_cast<unsigned long long>(argument.limit));
            return false;
        }
    }
    return true;
}

bool checkArgumentCount(const CommandForm& form, int count, char* message)
{
    if (count >= form.required && count <= form.required + form.optional)
        return true;
    if (form.optional)
        std::snprintf(message, messageSize, "%s takes %d or %d arguments, not %d", form.name, form.required,
                      form.required + form.optional, count);
    else
        std::snprintf(message, messageSize, "%s takes %d argument%s, not %d", form.name, form.required,
                      form.required == 1 ? "" : "s", count);
    return false;
}

bool parseArguments(const CommandForm& form, char** tokens, int count, Command& command, char* message)
{
    if (!checkArgumentCount(form, count, message))
        return false;
    command.kind = form.kind;
    if (form.optional)
        command.values[form.required] = form.defaultValue;
    for (int i = 0; i < count; ++i) {
        if (form.arguments[i].limit == 0)
            command.file = tokens[i];
        else if (!parseNumber(form.name, tokens[i], form.arguments[i], command.values[i], message))
            return false;
    }
    return true;
}

// Splits the line in place at blanks, dropping any comment; returns the word
// count, of which only the first `capacity` words are kept.
int splitWords(char* line, char** words, int capacity)
{
    if (char* comment = std::strchr(line, '#'))
        *comment = '\0';
    int count = 0;
    for (char* word = std::strtok(line, " \t\r\n\v\f"); word; word = std::strtok(nullptr, " \t\r\n\v\f")) {
        if (count < capacity)
            words[count] = word;
        ++count;
    }
    return count;
}

enum class ParseResult { Blank, Parsed, Bad };

ParseResult parseLine(char* line, Command& command, char* message)
{
    char* words[maxArguments + 1];
    const int count = splitWords(line, words, maxArguments + 1);
    if (count == 0)
        return ParseResult::Blank;
    const CommandForm* form = findCommand(words[0]);
    if (!form) {
        std::snprintf(message, messageSize, "unknown command \"%s\"", words[0]);
        return ParseResult::Bad;
    }
    return parseArguments(*form, words + 1, count - 1, command, message) ? ParseResult::Parsed : ParseResult::Bad;
}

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

bool snapScreen(const char* file, char* message)
{
    if (SDL_SaveBMP(match.screen, file) == 0)
        return true;
    std::snprintf(message, messageSize, "cannot save %s: %s", file, SDL_GetError());
    return false;
}

bool runCommand(const Command& command, char* message)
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
    case CommandKind::Step:
        for (uint64_t i = 0; i < command.values[0]; ++i)
            runPass();
        return true;
    case CommandKind::Snap:
        return snapScreen(command.file, message);
    }
    return true;
}

// Reads one line into `line` without its line break; false at the end of the script.
bool readLine(FILE* script, char* line, bool& tooLong)
{
    if (!std::fgets(line, maxLineLength, script))
        return false;
    const size_t length = std::strlen(line);
    tooLong = length == maxLineLength - 1 && line[length - 1] != '\n' && !std::feof(script);
    if (length > 0 && line[length - 1] == '\n')
        line[length - 1] = '\0';
    return true;
}

[[noreturn]] void failLine(const char* scriptName, long lineNumber, const char* message, const char* line)
{
    std::fflush(stdout);
    std::fprintf(stderr, "tarvolo-trace: %s, line %ld: %s: %s\n", scriptName, lineNumber, message, line);
    std::exit(exitBadScript);
}

int runScript(FILE* script, const char* scriptName)
{
    char line[maxLineLength];
    char words[maxLineLength];
    char message[messageSize];
    bool tooLong = false;
    for (long lineNumber = 1; readLine(script, line, tooLong); ++lineNumber) {
        if (tooLong)
            failLine(scriptName, lineNumber, "the line is too long", line);
        std::memcpy(words, line, sizeof line);
        Command command{};
        const ParseResult parsed = parseLine(words, command, message);
        if (parsed == ParseResult::Bad || (parsed == ParseResult::Parsed && !runCommand(command, message)))
            failLine(scriptName, lineNumber, message, line);
    }
    if (std::ferror(script)) {
        std::fprintf(stderr, "tarvolo-trace: cannot read %s\n", scriptName);
        return exitBadScript;
    }
    return 0;
}

FILE* openScript(const char* name)
{
    if (std::strcmp(name, "-") == 0)
        return stdin;
    FILE* script = std::fopen(name, "r");
    if (!script) {
        std::fprintf(stderr, "tarvolo-trace: cannot open script %s: %s\n", name, std::strerror(errno));
        std::exit(exitBadScript);
    }
    return script;
}

void runHeadless()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static char outputBuffer[outputBufferSize];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    virtualPlatform.onExit = reportExit;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: tarvolo-trace [SCRIPT]\n");
        return exitBadScript;
    }
    const char* scriptName = argc == 2 ? argv[1] : "-";
    FILE* script = openScript(scriptName);
    runHeadless();
    startUp();
    printHeader();
    printState(0);
    const int status = runScript(script, std::strcmp(scriptName, "-") == 0 ? "standard input" : scriptName);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tarvolo-trace: cannot write the trace: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}
