// script.cpp: the script's lines, its command table and the limits of the commands' arguments.
#include "replay/script.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>

namespace {

// Mouse positions and button numbers are cast to Uint16 and Uint8 when an event is built, so a
// larger number is refused on parsing instead of being cut silently.
constexpr uint64_t coordinateLimit = UINT16_MAX;
constexpr uint64_t buttonLimit = UINT8_MAX;
// Beyond the last key symbol SDL defines, a value would not be an SDLKey at all.
constexpr uint64_t keyLimit = SDLK_LAST - 1;
constexpr uint64_t eventTypeLimit = SDL_NUMEVENTS - 1;
// SDL 1.2 keeps an event's type in a byte, later SDLs in a wider word.
using EventType = decltype(SDL_Event{}.type);
constexpr uint64_t passLimit = 1'000'000'000'000;

// Each row gives a command's name, kind and clock effect, its required and optional argument
// counts, the default of the optional one, then a name and upper limit for each argument. Parsing,
// writing and the clock all read this table. A first limit of 0 marks a file name, so a command
// whose first argument is a number needs a limit above 0. A default belongs to the argument just
// after the required ones: "press 10 20" means SDL_BUTTON_LEFT.
constexpr CommandForm commandForms[] = {
    {"time", CommandKind::Time, ClockEffect::Sets, 1, 0, 0, {{"MS", scriptTickLimit}}},
    {"advance", CommandKind::Advance, ClockEffect::Advances, 1, 0, 0, {{"MS", scriptTickLimit}}},
    {"pace", CommandKind::Pace, ClockEffect::SetsPace, 1, 0, 0, {{"MS", scriptTickLimit}}},
    {"press",
     CommandKind::Press,
     ClockEffect::None,
     2,
     1,
     SDL_BUTTON_LEFT,
     {{"X", coordinateLimit}, {"Y", coordinateLimit}, {"BUTTON", buttonLimit}}},
    {"release",
     CommandKind::Release,
     ClockEffect::None,
     2,
     1,
     SDL_BUTTON_LEFT,
     {{"X", coordinateLimit}, {"Y", coordinateLimit}, {"BUTTON", buttonLimit}}},
    {"motion", CommandKind::Motion, ClockEffect::None, 2, 0, 0, {{"X", coordinateLimit}, {"Y", coordinateLimit}}},
    {"keydown", CommandKind::KeyDown, ClockEffect::None, 1, 0, 0, {{"SYM", keyLimit}}},
    {"keyup", CommandKind::KeyUp, ClockEffect::None, 1, 0, 0, {{"SYM", keyLimit}}},
    {"quit", CommandKind::Quit, ClockEffect::None, 0, 0, 0, {}},
    {"event", CommandKind::Event, ClockEffect::None, 1, 0, 0, {{"TYPE", eventTypeLimit}}},
    {"step", CommandKind::Step, ClockEffect::RunsPasses, 0, 1, 1, {{"N", passLimit}}},
    {"snap", CommandKind::Snap, ClockEffect::None, 1, 0, 0, {{"FILE", 0}}},
};

// strchr also finds the terminating NUL, so without the first test the end of the text would count
// as blank and skipBlanks would run past it.
bool isBlank(char c) { return c != '\0' && std::strchr(" \t\r\n\v\f", c); }

char* skipBlanks(char* text)
{
    while (isBlank(*text))
        ++text;
    return text;
}

// Cuts the next word out of the text at `cursor` and moves past it; null when none is left.
char* nextWord(char*& cursor)
{
    char* word = skipBlanks(cursor);
    if (*word == '\0')
        return nullptr;
    char* end = word;
    // The blank after the word is overwritten with NUL and the cursor moves beyond it. At the end
    // of the text the cursor stays on the NUL, so the next call returns null. From "10 20" the
    // first call gives "10" and leaves the cursor at the 2.
    while (*end != '\0' && !isBlank(*end))
        ++end;
    cursor = *end == '\0' ? end : end + 1;
    *end = '\0';
    return word;
}

// What is left of the line, without the blanks around it.
char* restOfLine(char* cursor)
{
    char* start = skipBlanks(cursor);
    char* end = start + std::strlen(start);
    // Only the blanks at the end go; those inside stay, so a file name may contain spaces. When
    // nothing but blanks is left, start is already at the NUL and the result is an empty string.
    while (end > start && isBlank(end[-1]))
        --end;
    *end = '\0';
    return start;
}

const CommandForm* findCommand(const char* name)
{
    for (const CommandForm& form : commandForms)
        if (std::strcmp(form.name, name) == 0)
            return &form;
    return nullptr;
}

const CommandForm& formOf(CommandKind kind)
{
    for (const CommandForm& form : commandForms)
        if (form.kind == kind)
            return form;
    return commandForms[0]; // every kind has its form
}

// Empty text is refused, so a lone "-" is reported as not a whole number, not as a negative one.
// The cast is needed because isdigit is undefined for a negative char.
bool allDigits(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text; ++text)
        if (!std::isdigit(static_cast<unsigned char>(*text)))
            return false;
    return true;
}

// Takes decimal digits alone: no sign, point or hexadecimal prefix, though leading zeros pass. On
// failure `why` holds the message and `value` may be partly built.
bool parseNumber(const char* command, const char* token, const CommandArgument& argument, uint64_t& value,
                 std::string& why)
{
    if (token[0] == '-' && allDigits(token + 1)) {
        why = scriptMessage("%s: %s must not be negative", command, argument.name);
        return false;
    }
    if (!allDigits(token)) {
        why = scriptMessage("%s: %s \"%s\" is not a whole number", command, argument.name, token);
        return false;
    }
    value = 0;
    for (const char* digit = token; *digit; ++digit) {
        value = value * 10 + static_cast<uint64_t>(*digit - '0');
        // Checked after every digit, so a long run of digits stops before it can overflow,
        // provided ten times the limit plus 9 fits in 64 bits. For a coordinate, "65536" reaches
        // 6553, then 65536, which is above 65535 and refused.
        if (value > argument.limit) {
            why = scriptMessage("%s: %s %s is outside 0..%llu", command, argument.name, token,
                                static_cast<unsigned long long>(argument.limit));
            return false;
        }
    }
    return true;
}

bool checkArgumentCount(const CommandForm& form, int count, std::string& why)
{
    if (count >= form.required && count <= form.required + form.optional)
        return true;
    // The wording names just two counts, which fits because no form has more than one optional
    // argument. "step 1 2" gives "step takes 0 or 1 arguments, not 2".
    if (form.optional)
        why = scriptMessage("%s takes %d or %d arguments, not %d", form.name, form.required,
                            form.required + form.optional, count);
    else
        why = scriptMessage("%s takes %d argument%s, not %d", form.name, form.required, form.required == 1 ? "" : "s",
                            count);
    return false;
}

bool parseNumbers(const CommandForm& form, char* cursor, Command& command, std::string& why)
{
    char* words[maxArguments];
    int count = 0;
    while (char* word = nextWord(cursor)) {
        // Words beyond the array are counted but not kept, so the message can tell the true
        // number. The count is checked before any word is used, so the loop below reads only words
        // that were stored.
        if (count < maxArguments)
            words[count] = word;
        ++count;
    }
    if (!checkArgumentCount(form, count, why))
        return false;
    // The default goes in first, and a word given for that argument overwrites it in the loop
    // below.
    if (form.optional)
        command.values[form.required] = form.defaultValue;
    for (int i = 0; i < count; ++i)
        if (!parseNumber(form.name, words[i], form.arguments[i], command.values[i], why))
            return false;
    return true;
}

// The one argument of a command that names a file: the rest of the line.
bool parseFileName(const CommandForm& form, char* cursor, Command& command, std::string& why)
{
    // The name points into the caller's line and is not copied, so it lasts only as long as that
    // line is left unchanged.
    command.file = restOfLine(cursor);
    return checkArgumentCount(form, *command.file == '\0' ? 0 : 1, why);
}

bool takesFileName(const CommandForm& form) { return form.required > 0 && form.arguments[0].limit == 0; }

char hexDigit(unsigned value) { return "0123456789abcdef"[value & 0xf]; }

// A line built in place, without the C library's formatting.
struct Line {
    // Not terminated by a NUL: length alone says how much is filled. A length equal to the array's
    // size means the line may have been cut, and commit then drops it.
    char chars[maxWrittenLineLength];
    size_t length = 0;
};

void addWord(Line& line, const char* word)
{
    // The space goes before every word but the first, so a line never ends in one.
    if (line.length > 0 && line.length < maxWrittenLineLength)
        line.chars[line.length++] = ' ';
    for (; *word && line.length < maxWrittenLineLength; ++word)
        line.chars[line.length++] = *word;
}

void addNumber(Line& line, uint64_t value)
{
    // Digits come out lowest first and are turned round below; 207 is gathered as 7, 0, 2. The
    // largest 64-bit value has 20 digits, so 24 suffice, and the do loop gives 0 its one digit.
    char digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    char word[sizeof digits + 1];
    for (size_t i = 0; i < count; ++i)
        word[i] = digits[count - 1 - i];
    word[count] = '\0';
    addWord(line, word);
}

void commit(ScriptText& text, const Line& line)
{
    // A line goes in whole or not at all, since half a command could be read back as a different
    // one. The 1 is the line break, and a line left out leaves the text as it was.
    if (line.length >= maxWrittenLineLength || text.length + line.length + 1 > text.capacity)
        return;
    std::memcpy(text.data + text.length, line.chars, line.length);
    text.length += line.length;
    text.data[text.length++] = '\n';
}

// How many of the command's values its line names: the optional one only when it is not the default.
int valuesWritten(const CommandForm& form, const Command& command)
{
    // One pass is written as "step" and five as "step 5"; parsing puts the default back, so the
    // short form means the same.
    const bool optionalShown = form.optional && command.values[form.required] != form.defaultValue;
    return form.required + (optionalShown ? 1 : 0);
}

// The values are taken in the order of the form's arguments: X, Y, BUTTON. The casts lose nothing
// of a parsed command, whose numbers parseNumber has held to the field sizes.
SDL_Event mouseButtonEvent(const Command& command, EventType type, Uint8 state)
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

SDL_Event keyEvent(const Command& command, EventType type, Uint8 state)
{
    SDL_Event event{};
    event.key.type = type;
    event.key.state = state;
    event.key.keysym.sym = static_cast<SDLKey>(command.values[0]);
    return event;
}

// Of any other type only the type itself: the rules read nothing else of it.
SDL_Event typedEvent(EventType type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

Command commandOf(CommandKind kind, uint64_t first = 0, uint64_t second = 0, uint64_t third = 0)
{
    return Command{kind, {first, second, third}, nullptr};
}

} // namespace

std::span<const CommandForm> commandTable() { return commandForms; }

namespace {

// Cutting b to the limit before adding keeps a huge b from wrapping the sum round to a small
// number; this relies on a being within the limit already.
uint64_t cappedSum(uint64_t a, uint64_t b) { return std::min(scriptTickLimit, a + std::min(b, scriptTickLimit)); }

// Divides instead of multiplying to find out whether the product would pass the limit, as the
// product itself could overflow. The test for 0 comes first to avoid dividing by it.
uint64_t cappedProduct(uint64_t a, uint64_t b) { return a != 0 && b > scriptTickLimit / a ? scriptTickLimit : a * b; }

} // namespace

// The table, not the command's kind, decides what happens to the clock. With ticks at 100 and a
// pace of 40, "step 3" adds 3 * 40 and leaves 220.
void applyClockEffect(ScriptClock& clock, const Command& command)
{
    const uint64_t value = command.values[0];
    switch (formOf(command.kind).clock) {
    case ClockEffect::None:
        return;
    case ClockEffect::Sets:
        clock.ticks = value;
        return;
    case ClockEffect::Advances:
        clock.ticks = cappedSum(clock.ticks, value);
        return;
    case ClockEffect::SetsPace:
        clock.pace = value;
        return;
    case ClockEffect::RunsPasses:
        clock.ticks = cappedSum(clock.ticks, cappedProduct(clock.pace, value));
        return;
    }
}

// False means the end of the file with nothing read, or a read error. A last line without a line
// break still counts and has `ended` false; an empty line has length 0 and `ended` true.
bool readScriptLine(FILE* script, ScriptLine& line)
{
    line.length = 0;
    line.fault = LineFault::None;
    // Kept as an int, since in a char EOF could not be told from the byte 0xFF.
    int c = std::getc(script);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::getc(script)) {
        // The first fault found is the one kept, and its column counts from 1. Reading goes on
        // after a NUL, so the rest of that line is not taken for a new one.
        if (c == '\0' && line.fault == LineFault::None) {
            line.fault = LineFault::NulByte;
            line.nulColumn = line.length + 1;
        }
        line.text[line.length++] = static_cast<char>(c);
        // Tested after the character is stored, so the text needs room for maxScriptLineLength + 1
        // characters and the NUL. The remainder of an overlong line stays in the stream, where the
        // next call would begin.
        if (line.length > maxScriptLineLength) {
            if (line.fault == LineFault::None)
                line.fault = LineFault::TooLong;
            break;
        }
    }
    line.text[line.length] = '\0';
    line.ended = c == '\n';
    // A line cut short by a read error is no line at all.
    return !(c == EOF && std::ferror(script));
}

std::string describeFault(const ScriptLine& line)
{
    // To be asked only of a line with a fault: anything but a NUL byte is described as too long.
    if (line.fault == LineFault::NulByte)
        return scriptMessage("the line holds a NUL byte (column %zu)", line.nulColumn);
    return scriptMessage("the line is longer than %zu bytes", maxScriptLineLength);
}

std::string scriptMessage(const char* format, ...)
{
    char text[messageSize];
    va_list arguments;
    va_start(arguments, format);
    // A message longer than the buffer is cut to fit, with its NUL, so a long word from a script
    // cannot overrun it.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// Works in place, writing NULs into the line, so the caller must pass a buffer it can spare. A
// blank line leaves `command` untouched; after Bad it may be partly filled and is not to be used.
ParseResult parseLine(char* line, Command& command, std::string& why)
{
    // The comment is cut before anything else is read, so a file name cannot contain '#': "snap
    // a#b" names the file "a".
    if (char* comment = std::strchr(line, '#'))
        *comment = '\0';
    char* cursor = line;
    const char* name = nextWord(cursor);
    if (!name)
        return ParseResult::Blank;
    const CommandForm* form = findCommand(name);
    if (!form) {
        why = scriptMessage("unknown command \"%s\"", name);
        return ParseResult::Bad;
    }
    command.kind = form->kind;
    const bool parsed =
        takesFileName(*form) ? parseFileName(*form, cursor, command, why) : parseNumbers(*form, cursor, command, why);
    return parsed ? ParseResult::Parsed : ParseResult::Bad;
}

std::string quoted(const char* text, size_t length, size_t limit)
{
    std::string shown;
    // The limit counts bytes of the text, not characters shown, and one byte may become four: a
    // line feed is shown as \x0a. The backslash is doubled so that those same four characters in
    // the text remain distinct from the byte.
    for (size_t i = 0; i < length && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\')
            shown += "\\\\";
        else if (c >= 0x20 && c < 0x7f)
            shown += static_cast<char>(c);
        else
            shown += {'\\', 'x', hexDigit(c >> 4), hexDigit(c)};
    }
    if (length > limit)
        shown += "...";
    return shown;
}

// Only the values are written, as numbers, and never the command's file, so this serves the
// commands that take numbers.
void appendCommandLine(ScriptText& text, const Command& command)
{
    const CommandForm& form = formOf(command.kind);
    Line line;
    addWord(line, form.name);
    const int count = valuesWritten(form, command);
    for (int i = 0; i < count; ++i)
        addNumber(line, command.values[i]);
    commit(text, line);
}

// The leading '#' makes parseLine see a blank line, so the comment has no effect on a replay. The
// words "ticks read" with 500 give "# ticks read 500".
void appendComment(ScriptText& text, const char* words, uint64_t value)
{
    Line line;
    addWord(line, "#");
    addWord(line, words);
    addNumber(line, value);
    commit(text, line);
}

uint64_t scriptCoordinate(int64_t position)
{
    // Clamped while still signed: cast first, -3 would become a huge number and end at the wrong
    // edge. Here -3 gives 0 and 70000 gives 65535.
    return static_cast<uint64_t>(std::clamp<int64_t>(position, 0, int64_t{coordinateLimit}));
}

// Keeps just what a script line can say: a key's symbol without its modifiers, a position without
// its relative motion. commandEvent goes the other way, so the two must agree on the order of the
// values.
Command eventCommand(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        return commandOf(CommandKind::KeyDown, event.key.keysym.sym);
    case SDL_KEYUP:
        return commandOf(CommandKind::KeyUp, event.key.keysym.sym);
    case SDL_MOUSEMOTION:
        return commandOf(CommandKind::Motion, scriptCoordinate(event.motion.x), scriptCoordinate(event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
        return commandOf(CommandKind::Press, scriptCoordinate(event.button.x), scriptCoordinate(event.button.y),
                         event.button.button);
    case SDL_MOUSEBUTTONUP:
        return commandOf(CommandKind::Release, scriptCoordinate(event.button.x), scriptCoordinate(event.button.y),
                         event.button.button);
    case SDL_QUIT:
        return commandOf(CommandKind::Quit);
    default:
        return commandOf(CommandKind::Event, event.type);
    }
}

// False means the command stands for no event, and `event` is then left as it was.
bool commandEvent(const Command& command, SDL_Event& event)
{
    switch (command.kind) {
    case CommandKind::Press:
        event = mouseButtonEvent(command, SDL_MOUSEBUTTONDOWN, SDL_PRESSED);
        return true;
    case CommandKind::Release:
        event = mouseButtonEvent(command, SDL_MOUSEBUTTONUP, SDL_RELEASED);
        return true;
    case CommandKind::Motion:
        event = motionEvent(command);
        return true;
    case CommandKind::KeyDown:
        event = keyEvent(command, SDL_KEYDOWN, SDL_PRESSED);
        return true;
    case CommandKind::KeyUp:
        event = keyEvent(command, SDL_KEYUP, SDL_RELEASED);
        return true;
    case CommandKind::Quit:
        event = typedEvent(SDL_QUIT);
        return true;
    case CommandKind::Event:
        event = typedEvent(static_cast<EventType>(command.values[0]));
        return true;
    case CommandKind::Time:
    case CommandKind::Advance:
    case CommandKind::Pace:
    case CommandKind::Step:
    case CommandKind::Snap:
        return false;
    }
    return false;
}

void appendEventLine(ScriptText& text, const SDL_Event& event) { appendCommandLine(text, eventCommand(event)); }
