// recorder.cpp: script lines for each pass, and the file they are written to.
#include "platform/recorder.h"

#include "platform/monotonic_clock.h"
#include "platform/write_all.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Every line the recorder writes is short: a command and at most three numbers.
constexpr size_t lineCapacity = 96;

// Text is built in place without the C library's formatting, so a signal
// handler may finish a line too.
struct Line {
    char chars[lineCapacity];
    size_t length = 0;
};

void addWord(Line& line, const char* word)
{
    if (line.length > 0 && line.length < lineCapacity)
        line.chars[line.length++] = ' ';
    for (; *word && line.length < lineCapacity; ++word)
        line.chars[line.length++] = *word;
}

void addNumber(Line& line, uint64_t value)
{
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
    if (line.length >= lineCapacity || text.length + line.length + 1 > text.capacity)
        return;
    std::memcpy(text.data + text.length, line.chars, line.length);
    text.length += line.length;
    text.data[text.length++] = '\n';
}

void appendCommand(ScriptText& text, const char* command, const uint64_t* values, int count)
{
    Line line;
    addWord(line, command);
    for (int i = 0; i < count; ++i)
        addNumber(line, values[i]);
    commit(text, line);
}

// A press or release names its button only when it is not the left one,
// which the script takes by default.
void appendButtonLine(ScriptText& text, const char* command, const SDL_MouseButtonEvent& button)
{
    const uint64_t values[] = {button.x, button.y, button.button};
    appendCommand(text, command, values, button.button == SDL_BUTTON_LEFT ? 2 : 3);
}

} // namespace

void appendHeader(ScriptText& text, const char* version, time_t when)
{
    tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &utc);
    char header[2 * lineCapacity];
    const int length = std::snprintf(header, sizeof header,
                                     "# Tarvolo %s, recorded %s UTC\n"
                                     "# tarvolo-trace FILE replays it\n",
                                     version, date);
    if (length > 0 && static_cast<size_t>(length) < sizeof header &&
        text.length + static_cast<size_t>(length) <= text.capacity) {
        std::memcpy(text.data + text.length, header, static_cast<size_t>(length));
        text.length += static_cast<size_t>(length);
    }
}

void appendEventLine(ScriptText& text, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const uint64_t symbol = event.key.keysym.sym;
        appendCommand(text, event.type == SDL_KEYDOWN ? "keydown" : "keyup", &symbol, 1);
        return;
    }
    case SDL_MOUSEMOTION: {
        const uint64_t position[] = {event.motion.x, event.motion.y};
        appendCommand(text, "motion", position, 2);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
        appendButtonLine(text, "press", event.button);
        return;
    case SDL_MOUSEBUTTONUP:
        appendButtonLine(text, "release", event.button);
        return;
    case SDL_QUIT:
        appendCommand(text, "quit", nullptr, 0);
        return;
    default: {
        // The rules read nothing of these but their arrival: it ends a held click.
        const uint64_t type = event.type;
        appendCommand(text, "event", &type, 1);
        return;
    }
    }
}

void appendOwedSteps(ScriptText& text, ReplayPosition& position)
{
    if (position.unstepped == 0)
        return;
    appendCommand(text, "step", &position.unstepped, position.unstepped == 1 ? 0 : 1);
    position.unstepped = 0;
}

namespace {

bool rulesRead(const SDL_Event& event)
{
    return event.type == SDL_MOUSEBUTTONDOWN || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
}

// An event the rules ignore matters only when it ends a held click: in place
// of any other ignored event it changes nothing a pass could see.
bool changesWhatTheRulesSee(const ReplayPosition& position, const PassRecord& pass)
{
    return pass.polled && (position.clickHeld || rulesRead(pass.event));
}

} // namespace

void appendPass(ScriptText& text, ReplayPosition& position, const PassRecord& pass)
{
    // SDL's clock never runs back, but a pause timed on another clock (as
    // under sdl12-compat) may end a hair before SDL's ticks have moved as far
    // as the replay's counter, which cannot run back: such a pass keeps the
    // counter, and a comment says what the game read.
    const bool newTicks = pass.readTicks && pass.ticks > position.ticks;
    const bool ticksBehind = pass.readTicks && pass.ticks < position.ticks;
    const bool newEvent = changesWhatTheRulesSee(position, pass);
    if (newTicks || ticksBehind || newEvent) {
        appendOwedSteps(text, position);
        const uint64_t ticks = pass.ticks;
        if (newTicks)
            appendCommand(text, "time", &ticks, 1);
        if (ticksBehind)
            appendCommand(text, "# ticks read", &ticks, 1);
        if (newEvent)
            appendEventLine(text, pass.event);
    }
    if (pass.polled)
        position.clickHeld = pass.event.type == SDL_MOUSEBUTTONDOWN;
    ++position.unstepped;
    if (newTicks)
        position.ticks = pass.ticks;
    position.ticks += pass.delayMs;
}

namespace {

constexpr size_t bufferSize = size_t{1} << 16;
// Room for the lines of one pass and the owed step before them.
constexpr size_t passRoom = 4 * lineCapacity;
// Half a second, so that with a slow pass the file still trails by less than a second.
constexpr int64_t flushIntervalMs = 500;
constexpr int flushSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int signalCount = sizeof flushSignals / sizeof flushSignals[0];

struct Recording {
    int file = -1;
    char buffer[bufferSize];
    ScriptText text{buffer, bufferSize};
    ReplayPosition position;
    PassRecord pass;
    bool passOpen = false;
    int64_t lastFlushMs = 0;
    const char* path = nullptr;
    // Set while the game changes the buffer: a signal then leaves it alone.
    volatile sig_atomic_t busy = 0;
    struct sigaction previous[signalCount];
};

Recording recording;

void stopRecording(const char* reason)
{
    std::fprintf(stderr, "tarvolo: cannot write the recording %s: %s; playing on without it\n", recording.path, reason);
    close(recording.file);
    recording.file = -1;
}

// Everything up to the last finished pass reaches the file.
void flushRecording()
{
    appendOwedSteps(recording.text, recording.position);
    if (const int error = writeAll(recording.file, recording.text.data, recording.text.length))
        stopRecording(std::strerror(error));
    recording.text.length = 0;
    recording.lastFlushMs = monotonicNow() / nsPerMs;
}

void closePass()
{
    if (!recording.passOpen)
        return;
    if (recording.text.capacity - recording.text.length < passRoom)
        flushRecording();
    appendPass(recording.text, recording.position, recording.pass);
    recording.passOpen = false;
}

void flushThenResignal(int signal)
{
    if (recording.file >= 0 && !recording.busy) {
        appendOwedSteps(recording.text, recording.position);
        writeAll(recording.file, recording.text.data, recording.text.length);
        recording.text.length = 0;
    }
    for (int i = 0; i < signalCount; ++i)
        if (flushSignals[i] == signal)
            sigaction(signal, &recording.previous[i], nullptr);
    raise(signal);
}

// The signal ends the game as it did before (SDL's handlers or the default),
// but the passes played so far are written first. A signal the game was
// started to ignore stays ignored.
void flushOnSignals()
{
    struct sigaction action {};
    action.sa_handler = flushThenResignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < signalCount; ++i) {
        sigaction(flushSignals[i], nullptr, &recording.previous[i]);
        if (recording.previous[i].sa_handler != SIG_IGN)
            sigaction(flushSignals[i], &action, nullptr);
    }
}

} // namespace

bool startRecording(const char* path)
{
    recording.file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (recording.file < 0) {
        std::fprintf(stderr, "tarvolo: cannot record to %s: %s; playing on without recording\n", path,
                     std::strerror(errno));
        return false;
    }
    recording.path = path;
    recording.position = ReplayPosition{};
    recording.passOpen = false;
    appendHeader(recording.text, TARVOLO_VERSION, std::time(nullptr));
    flushRecording();
    return recording.file >= 0;
}

void recordSessionIfAsked()
{
    const char* path = std::getenv("TARVOLO_RECORD");
    if (path && *path && startRecording(path))
        flushOnSignals();
}

void recordPoll(const SDL_Event* event)
{
    if (recording.file < 0)
        return;
    recording.busy = 1;
    closePass();
    recording.pass = PassRecord{};
    recording.pass.polled = event != nullptr;
    if (event)
        recording.pass.event = *event;
    recording.passOpen = true;
    if (monotonicNow() / nsPerMs - recording.lastFlushMs >= flushIntervalMs)
        flushRecording();
    recording.busy = 0;
}

void recordTicks(Uint32 ticks)
{
    if (recording.file < 0 || !recording.passOpen || recording.pass.readTicks)
        return;
    recording.pass.readTicks = true;
    recording.pass.ticks = ticks;
}

void recordDelay(Uint32 ms)
{
    if (recording.file < 0 || !recording.passOpen)
        return;
    recording.busy = 1;
    recording.pass.delayMs += ms;
    // The game stalls now: what came before it is on disk meanwhile.
    flushRecording();
    recording.busy = 0;
}

void finishRecording()
{
    if (recording.file < 0)
        return;
    recording.busy = 1;
    closePass();
    flushRecording();
    if (recording.file >= 0)
        close(recording.file);
    recording.file = -1;
    recording.busy = 0;
}
