// recorder.cpp: script lines for each pass, and the file they are written to.
#include "replay/recorder.h"

#include "replay/recording_header.h"

#include "sys/monotonic_clock.h"
#include "sys/program_name.h"
#include "sys/regular_file.h"
#include "sys/write_all.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

size_t wholeLinesLength(const char* text, size_t length)
{
    while (length > 0 && text[length - 1] != '\n')
        --length;
    return length;
}

void appendOwedSteps(ScriptText& text, ReplayPosition& position)
{
    if (position.unstepped == 0)
        return;
    appendCommandLine(text, Command{CommandKind::Step, {position.unstepped}, nullptr});
    position.unstepped = 0;
}

void appendPass(ScriptText& text, ReplayPosition& position, const PassRecord& pass, RulesRead rulesRead)
{
    // The game's ticks and its pauses are on one clock that never runs back,
    // but should a pass read ticks behind the replay's counter, which cannot
    // run back, that pass keeps the counter, and a comment says what it read.
    const bool newTicks = pass.readTicks && pass.ticks > position.ticks;
    const bool ticksBehind = pass.readTicks && pass.ticks < position.ticks;
    // An event the rules ignore matters only when it ends one they read, held
    // since: in place of any other ignored event it changes nothing a pass could see.
    const bool newEvent = pass.polled && (position.heldRead || rulesRead(pass.event));
    if (newTicks || ticksBehind || newEvent) {
        appendOwedSteps(text, position);
        if (newTicks)
            appendCommandLine(text, Command{CommandKind::Time, {pass.ticks}, nullptr});
        if (ticksBehind)
            appendComment(text, "ticks read", pass.ticks);
        if (newEvent)
            appendEventLine(text, pass.event);
    }
    if (pass.polled)
        position.heldRead = rulesRead(pass.event);
    ++position.unstepped;
    if (newTicks)
        position.ticks = pass.ticks;
    position.ticks += pass.delayMs;
}

namespace {

constexpr size_t bufferSize = size_t{1} << 16;
// Room for the lines of one pass and the owed step before them.
constexpr size_t passRoom = 4 * maxWrittenLineLength;
// Half a second, so that with a slow pass the file still trails by less than a second.
constexpr int64_t flushIntervalMs = 500;
// The signals whose default leaves the process running: every other one ends the game (SIGKILL too, which
// no handler can catch), so the recording is written out before any of them does.
constexpr int harmlessSignals[] = {SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH, SIGKILL};

struct Recording {
    int file = -1;
    off_t whole = 0; // the file's length: whole lines only
    char buffer[bufferSize];
    ScriptText text{buffer, bufferSize};
    ReplayPosition position;
    PassRecord pass;
    bool passOpen = false;
    int64_t lastFlushMs = 0;
    const char* path = nullptr;
    RulesRead rulesRead = nullptr;
    // Set while the game changes the buffer: a signal then leaves it alone.
    volatile sig_atomic_t busy = 0;
    volatile sig_atomic_t deferredSignal = 0; // sent while busy, taken again once the buffer is whole
    struct sigaction previous[NSIG];          // by signal number: what each ending signal did before the recording
};

Recording recording;

void stopRecording(const char* reason)
{
    std::fprintf(stderr, "%s: cannot write the recording %s: %s; playing on without it\n", programName, recording.path,
                 reason);
    close(recording.file);
    recording.file = -1;
}

// The buffer's lines reach the file; after a failed write the file is cut back to its last whole
// line, so a replay of it never meets half a command. System calls alone: a signal handler may call it.
int writeLines()
{
    const int error = writeAll(recording.file, recording.text.data, recording.text.length);
    const off_t reached = error ? lseek(recording.file, 0, SEEK_CUR) : recording.whole + off_t(recording.text.length);
    const size_t written = reached > recording.whole ? size_t(reached - recording.whole) : 0;
    recording.whole += off_t(wholeLinesLength(recording.text.data, std::min(written, recording.text.length)));
    // Where even the cut fails, the file keeps its half line, and its replay says it was cut short there.
    if (error && ftruncate(recording.file, recording.whole) != 0)
        recording.whole = reached;
    recording.text.length = 0;
    return error;
}

// Everything up to the last finished pass reaches the file.
void flushRecording()
{
    appendOwedSteps(recording.text, recording.position);
    if (const int error = writeLines())
        stopRecording(std::strerror(error));
    recording.lastFlushMs = monotonicNow() / nsPerMs;
}

void closePass()
{
    if (!recording.passOpen)
        return;
    if (recording.text.capacity - recording.text.length < passRoom)
        flushRecording();
    appendPass(recording.text, recording.position, recording.pass, recording.rulesRead);
    recording.passOpen = false;
}

bool endsTheGame(int signal)
{
    for (int harmless : harmlessSignals)
        if (signal == harmless)
            return false;
    return true;
}

// What the signal did before runs now: the default ends the game, SDL's or a sanitizer's handler does
// what it does. The signal is blocked while its handler runs, so it is unblocked to be taken at once;
// a handler that returns leaves the game playing on, and the flush in place for the next one.
// A fault of the game's own code: its instruction would only raise it again if the handler returned.
bool isFault(int signal, const siginfo_t* sent)
{
    constexpr int faults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
    for (int fault : faults)
        if (signal == fault && sent->si_code > 0)
            return true;
    return false;
}

void flushThenResignal(int signal, siginfo_t* sent, void*)
{
    // A signal that comes while the buffer is half changed waits the moment it takes to finish; a fault
    // there ends the game at once, with what is on disk.
    if (recording.busy && !isFault(signal, sent)) {
        recording.deferredSignal = signal;
        return;
    }
    if (recording.file >= 0 && !recording.busy) {
        appendOwedSteps(recording.text, recording.position);
        writeLines();
    }
    struct sigaction flushing {};
    sigaction(signal, &recording.previous[signal], &flushing);
    raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    sigaction(signal, &flushing, nullptr);
}

// Every signal that would end the game (a stop, a crash, a user's or a limit's signal, the real-time
// ones) writes the passes played so far first. A signal the game was started to ignore stays ignored;
// numbers the C library keeps for itself refuse a handler, and are left as they are.
void flushOnSignals()
{
    struct sigaction action {};
    action.sa_sigaction = flushThenResignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART; // a handler that returns leaves the game's system calls as they were
    sigemptyset(&action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (!endsTheGame(signal) || sigaction(signal, nullptr, &recording.previous[signal]) != 0)
            continue;
        if (recording.previous[signal].sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

// The buffer is whole again: a signal that came meanwhile is taken now.
void leaveBusy()
{
    recording.busy = 0;
    if (const int signal = recording.deferredSignal) {
        recording.deferredSignal = 0;
        raise(signal);
    }
}

} // namespace

bool startRecording(const char* path, RulesRead rulesRead, const DataDigests& data)
{
    std::string fault;
    recording.file = openRegularFileToWrite(path, fault);
    if (recording.file < 0) {
        std::fprintf(stderr, "%s: cannot record to %s: %s; playing on without recording\n", programName, path,
                     fault == fileInUseFault ? "another game is recording to it" : fault.c_str());
        return false;
    }
    recording.whole = 0;
    recording.path = path;
    recording.rulesRead = rulesRead;
    recording.position = ReplayPosition{};
    recording.passOpen = false;
    appendHeader(recording.text, TARVOLO_VERSION, std::time(nullptr), data);
    flushRecording();
    return recording.file >= 0;
}

bool recordSessionIfAsked(RulesRead rulesRead, const DataDigests& data)
{
    const char* path = std::getenv("TARVOLO_RECORD");
    if (!path || !*path || !startRecording(path, rulesRead, data))
        return false;
    flushOnSignals();
    return true;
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
    leaveBusy();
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
    leaveBusy();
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
    leaveBusy();
}
