// script.h: the replay script, both ways: a line read and parsed into its command, and an SDL event
// written as the command that queues it in a replay, or made again from that command.
//
// One command table (script.cpp) names every command, its arguments for both directions and what it
// does to the replay's clock (applyClockEffect, from which a viewer knows a script's length);
// commandTable() shows it to whatever must know a script's syntax (the tests' list of commands).
// A line is at most maxScriptLineLength bytes before its line break and holds no NUL byte;
// readScriptLine reads one whole line, or notes which of those it broke. parseLine cuts a
// line's comment and words in place; a command that names a file takes the rest of the line,
// blanks inside it included. quoted() shows any text with its unprintable bytes escaped.
// The writing functions format without the C library, so a signal handler may call them.
#pragma once

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

constexpr size_t maxScriptLineLength = 4096;
// A message about a line is cut to messageSize - 1 bytes, however long the names it quotes.
constexpr size_t messageSize = 512;
constexpr int maxArguments = 3;
// The largest clock a script may set or reach: SDL's 32-bit tick counter.
constexpr uint64_t scriptTickLimit = UINT32_MAX;

enum class LineFault { None, NulByte, TooLong };

struct ScriptLine {
    char text[maxScriptLineLength + 2]; // one byte past the limit shows a line is too long
    size_t length;                      // without the line break
    bool ended;                         // by a line break, as every line of a whole recording is
    LineFault fault;
    size_t nulColumn; // 1-based, for a NulByte fault
};

// False at the end of the script or on a read error (ferror tells which). A faulty line is
// returned with its fault; what follows an overlong line's first bytes is left unread.
bool readScriptLine(FILE* script, ScriptLine& line);

// Why the tool refuses a faulty line.
std::string describeFault(const ScriptLine& line);

enum class CommandKind { Time, Advance, Pace, Press, Release, Motion, KeyDown, KeyUp, Quit, Event, Step, Snap };

// What a command does to the replay's clock (a goal's pause aside), as its row in the table says:
// the watch's length of a script follows from it.
enum class ClockEffect {
    None,       // leaves it as it is
    Sets,       // to the first value
    Advances,   // by the first value
    SetsPace,   // the first value is what every pass from then on adds
    RunsPasses, // the first value of passes, each adding the pace
};

struct CommandArgument {
    const char* name;
    uint64_t limit; // the largest value taken; 0: a file name, the rest of the line
};

// A command's form: its name, then its arguments; the last `optional` of them (none or one) may be
// left out, and then holds `defaultValue`.
struct CommandForm {
    const char* name;
    CommandKind kind;
    ClockEffect clock;
    int required;
    int optional;
    uint64_t defaultValue;
    CommandArgument arguments[maxArguments];
};

// Every command of a script, in the table's order.
std::span<const CommandForm> commandTable();

struct Command {
    CommandKind kind;
    uint64_t values[maxArguments];
    const char* file; // points into the parsed line
};

// The replay's clock as a script's commands leave it, held at scriptTickLimit instead of wrapping:
// the length of what it plays.
struct ScriptClock {
    uint64_t ticks = 0;
    uint64_t pace = 0;
};

// The clock after `command`, by its row's ClockEffect.
void applyClockEffect(ScriptClock& clock, const Command& command);

enum class ParseResult { Blank, Parsed, Bad };

// Parses `line` (changed in place); for a bad line, `why` says why.
ParseResult parseLine(char* line, Command& command, std::string& why);

// A message formatted as printf formats it, cut to messageSize - 1 bytes.
__attribute__((format(printf, 1, 2))) std::string scriptMessage(const char* format, ...);

// `text` with every byte outside printable ASCII written as \xHH and the backslash as \\, cut
// after `limit` bytes with "..." where it was longer.
std::string quoted(const char* text, size_t length, size_t limit);

// Text appended in place to a buffer of fixed size; a line that does not fit is dropped whole.
struct ScriptText {
    char* data;
    size_t capacity;
    size_t length = 0;
};

// Every line the writing functions append is shorter: a command and at most three numbers.
constexpr size_t maxWrittenLineLength = 96;

// The line of a command of numbers (every command but snap): its name, then its values, the
// optional last one left out when it holds its default (`press X Y` for the left button, `step`).
void appendCommandLine(ScriptText& text, const Command& command);

// A comment line, "# WORDS VALUE".
void appendComment(ScriptText& text, const char* words, uint64_t value);

// A position as a line holds it: within 0..65535, so that a coordinate a body hands over out of that
// range (a negative one, as the web's SDL gives past the canvas's edge) never makes a line the reader
// refuses. The desktop's SDL gives every coordinate within it.
uint64_t scriptCoordinate(int64_t position);

// The command that queues `event` in a replay: press, release, motion, keydown, keyup, quit,
// or `event TYPE` for a type the rules never read but whose arrival counts.
Command eventCommand(const SDL_Event& event);

// The event an event command queues, with what the script says of it; false for a command
// that queues none (time, step, snap...).
bool commandEvent(const Command& command, SDL_Event& event);

// appendCommandLine of eventCommand(event).
void appendEventLine(ScriptText& text, const SDL_Event& event);
