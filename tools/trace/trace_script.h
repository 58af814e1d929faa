// trace_script.h: a trace script read line by line, each line parsed into one command.
//
// A line is at most maxScriptLineLength bytes before its line break and holds no NUL byte;
// readScriptLine reads one whole line, or notes which of those it broke. parseLine cuts a
// line's comment and words in place; a command that names a file takes the rest of the line,
// blanks inside it included. quoted() shows any text with its unprintable bytes escaped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

constexpr size_t maxScriptLineLength = 4096;
constexpr size_t messageSize = 512;
constexpr int maxArguments = 3;

enum class LineFault { None, NulByte, TooLong };

struct ScriptLine {
    char text[maxScriptLineLength + 2]; // one byte past the limit shows a line is too long
    size_t length;                      // without the line break
    LineFault fault;
    size_t nulColumn; // 1-based, for a NulByte fault
};

// False at the end of the script or on a read error (ferror tells which). A faulty line is
// returned with its fault; what follows an overlong line's first bytes is left unread.
bool readScriptLine(FILE* script, ScriptLine& line);

// Why the tool refuses a faulty line, written into `message`.
void describeFault(const ScriptLine& line, char* message);

enum class CommandKind { Time, Advance, Pace, Press, Release, Motion, KeyDown, KeyUp, Quit, Event, Step, Snap };

struct Command {
    CommandKind kind;
    uint64_t values[maxArguments];
    const char* file; // points into the parsed line
};

enum class ParseResult { Blank, Parsed, Bad };

// Parses `line` (changed in place); for a bad line, `message` says why.
ParseResult parseLine(char* line, Command& command, char* message);

// `text` with every byte outside printable ASCII written as \xHH and the backslash as \\, cut
// after `limit` bytes with "..." where it was longer.
std::string quoted(const char* text, size_t length, size_t limit);
