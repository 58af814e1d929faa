// trace.cpp: tarvolo-trace runs the real game headless from a script and prints the world after every pass as JSON
// lines; with --show it shows the run in a window instead, and prints nothing.
#include "platform/platform_window.h"
#include "platform/virtual/platform_virtual.h"
#include "replay/recording_header.h"
#include "shell/startup.h"
#include "sys/program_name.h"
#include "sys/standard_streams.h"
#include "sys/write_all.h"
#include "trace/trace_lines.h"
#include "trace/trace_run.h"
#include "trace/trace_show.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

namespace {

constexpr int exitLostOutput = 1;
constexpr int exitBadScript = 2;
// Enough for some seven hundred state lines between writes, so a long run is not bound by system calls.
constexpr size_t outputCapacity = size_t{1} << 20;
// A bad line is quoted up to here: enough to recognise it, not a screenful.
constexpr size_t quoteLimit = 200;
constexpr const char* usage = "usage: tarvolo-trace [--show] [SCRIPT]\n";
constexpr const char* description = "Replays a script or a recording made with TARVOLO_RECORD (SCRIPT absent or -:\n"
                                    "standard input) and prints the game's state after every pass as JSON lines;\n"
                                    "--show plays it in the game's window instead. See tarvolo-trace(6).\n";

void drainToStandardOutput(TraceOutput& output);

char outputData[outputCapacity];
TraceOutput output{outputData, outputCapacity, 0, drainToStandardOutput};
Trace trace{&output};
int lostOutput = 0;   // the errno of the write that failed, once one has
bool printing = true; // false: the run is shown in a window, and its lines are dropped

// Says so the first time a write fails; from then on every line is lost. False once one was.
bool noteWrite(int error)
{
    if (error != 0 && lostOutput == 0) {
        lostOutput = error;
        std::fprintf(stderr, "tarvolo-trace: cannot write the trace: %s\n", std::strerror(error));
    }
    return lostOutput == 0;
}

// Writes out every line kept so far, unless the run is shown instead.
bool flushOutput()
{
    if (lostOutput == 0 && printing)
        noteWrite(writeAll(STDOUT_FILENO, output.data, output.used));
    output.used = 0;
    return lostOutput == 0;
}

// Flushes and closes standard output, whose last error a file system may report only then.
bool finishOutput()
{
    if (!flushOutput())
        return false;
    return noteWrite(close(STDOUT_FILENO) != 0 && errno != EINTR ? errno : 0);
}

// A run whose lines can no longer be written is stopped at once.
void drainToStandardOutput(TraceOutput&)
{
    if (!flushOutput())
        std::exit(exitLostOutput);
}

// Escape ends the game from inside the pass, so its line is written here.
void reportExit(int status)
{
    keepLine(output, formatExit(lineSpace(output), status, trace.passes));
    if (!finishOutput())
        std::exit(exitLostOutput);
}

std::string shown(const char* text, size_t limit) { return quoted(text, std::strlen(text), limit); }

// Everything printed so far goes out before the message, so no line is cut or lost by it.
[[noreturn]] void failScript(const std::string& message)
{
    const bool written = finishOutput();
    std::fprintf(stderr, "tarvolo-trace: %s\n", message.c_str());
    std::exit(written ? exitBadScript : exitLostOutput);
}

[[noreturn]] void failLine(const char* scriptName, long lineNumber, const char* message, const ScriptLine& line)
{
    failScript(shown(scriptName, quoteLimit) + ", line " + std::to_string(lineNumber) + ": " +
               shown(message, messageSize) + ": " + quoted(line.text, line.length, quoteLimit));
}

// Home in the window: the script again from its first line, on the game as start-up left it.
void startOver(FILE* script)
{
    restartTrace(trace);
    std::rewind(script);
}

// A recording made with another version or other data may play another match: said once, on stderr,
// before its first command runs; the replay goes on.
void warnOfDifferences(const RecordedWith& header, const char* scriptName)
{
    for (const std::string& difference : differences(header, TARVOLO_VERSION, dataDigests()))
        std::fprintf(stderr, "tarvolo-trace: %s: %s; replaying it all the same, it may not play as recorded\n",
                     shown(scriptName, quoteLimit).c_str(), difference.c_str());
}

void runScript(FILE* script, const char* scriptName)
{
    ScriptLine line;
    char words[sizeof line.text];
    std::string why;
    RecordedWith header;
    bool compared = false;
    for (long lineNumber = 1; readScriptLine(script, line); ++lineNumber) {
        if (line.fault != LineFault::None) {
            failLine(scriptName, lineNumber, describeFault(line).c_str(), line);
        }
        readHeaderLine(header, lineNumber, line.text);
        // The recorder writes whole lines only: a last line without its line break was cut.
        if (header.recording && !line.ended)
            failLine(scriptName, lineNumber, "the recording was cut short in this line", line);
        std::memcpy(words, line.text, line.length + 1);
        Command command{};
        const ParseResult parsed = parseLine(words, command, why);
        if (parsed == ParseResult::Parsed && !compared) {
            warnOfDifferences(header, scriptName);
            compared = true;
        }
        if (parsed == ParseResult::Bad || (parsed == ParseResult::Parsed && !runCommand(trace, command, why)))
            failLine(scriptName, lineNumber, why.c_str(), line);
        if (trace.startingOver) {
            startOver(script);
            lineNumber = 0;
        }
    }
    if (std::ferror(script))
        failScript("cannot read " + shown(scriptName, quoteLimit) + ": " + std::strerror(errno));
    if (!compared)
        warnOfDifferences(header, scriptName);
}

FILE* openScript(const char* name)
{
    if (std::strcmp(name, "-") == 0)
        return stdin;
    FILE* script = std::fopen(name, "r");
    if (!script) {
        std::fprintf(stderr, "tarvolo-trace: cannot open script %s: %s\n", shown(name, quoteLimit).c_str(),
                     std::strerror(errno));
        std::exit(exitBadScript);
    }
    return script;
}

// The data of the installed game, found from the tool's own place as the install lays them out.
std::string installedDataParent()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    const std::string path(self, static_cast<size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + TARVOLO_TRACE_TO_DATA_PARENT;
}

// A data/ below the working directory is used first, as the game does; else the installed game's,
// without changing directory, since script and snap names are taken from where the tool was started.
std::string dataParent()
{
    if (holdsDataDirectory({}))
        return {};
    const std::string installed = installedDataParent();
    if (installed.empty() || !holdsDataDirectory(installed)) {
        char here[PATH_MAX];
        std::fprintf(stderr,
                     "tarvolo-trace: no data/ directory in %s nor in %s: run it from the directory that holds data/\n",
                     getcwd(here, sizeof here) ? here : "the working directory",
                     installed.empty() ? "the installed game" : installed.c_str());
        std::exit(exitLostOutput);
    }
    return installed;
}

// Without a script named, standard input is read; a terminal there means the user asked nothing yet,
// so the tool says how it is used rather than wait for lines typed.
void refuseTerminalInput(const char* scriptName)
{
    if (scriptName != nullptr || !isatty(STDIN_FILENO))
        return;
    std::fputs(usage, stderr);
    std::fputs(description, stderr);
    std::exit(exitBadScript);
}

// --help and --version answer on stdout and end the tool.
void answerIfAsked(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "--version") != 0))
        return;
    if (std::strcmp(argv[1], "--version") == 0)
        std::puts("tarvolo-trace " TARVOLO_VERSION);
    else
        std::printf("%s%s", usage, description);
    std::exit(std::fflush(stdout) == 0 ? 0 : exitLostOutput);
}

} // namespace

int main(int argc, char** argv)
try {
    programName = "tarvolo-trace";
    holdClosedStandardStreams();
    ignoreWriteSignals();
    answerIfAsked(argc, argv);
    const bool show = argc > 1 && std::strcmp(argv[1], "--show") == 0;
    const int scriptArgument = show ? 2 : 1;
    if (argc > scriptArgument + 1) {
        std::fputs(usage, stderr);
        return exitBadScript;
    }
    refuseTerminalInput(argc > scriptArgument ? argv[scriptArgument] : nullptr);
    const char* scriptName = argc > scriptArgument ? argv[scriptArgument] : "-";
    FILE* script = openScript(scriptName);
    printing = !show;
    if (!show)
        platformShowNothing();
    virtualPlatform.onExit = reportExit;
    startUp(dataParent());
    startTrace(trace);
    const char* named = std::strcmp(scriptName, "-") == 0 ? "standard input" : scriptName;
    // The watch keeps the name it says things of for as long as it runs.
    static const std::string watchedName = shown(named, quoteLimit);
    if (show)
        script = startShowing(trace, script, scriptName, watchedName.c_str());
    runScript(script, named);
    // Ended by exit, as every other end of the run is, so that a page running the tool hears of it.
    std::exit(finishOutput() ? 0 : exitLostOutput);
} catch (const std::bad_alloc&) {
    return reportOutOfMemory();
}
