// main.cpp: Tarvolo's entry. --help and --version answer without a window; other arguments are not used.
#include "platform/platform_tap.h"
#include "replay/recorder.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "sys/program_name.h"
#include "sys/standard_streams.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Its four hooks follow the order of PlatformTap's fields. It has static storage, so the pointer
// given to platformInstallTap stays valid for the whole process.
constexpr PlatformTap recorderTap{recordPoll, recordTicks, recordDelay, finishRecording};

constexpr const char* helpText = "Usage: tarvolo [--help | --version]\n"
                                 "Top-down five-a-side football against the computer. You are Red, in the\n"
                                 "lower half, attacking the top goal; you steer with the mouse alone.\n"
                                 "  Click anywhere to leave the title screen.\n"
                                 "  Click on the pitch: your player with the ball dribbles toward that point.\n"
                                 "  Click inside the top goal while your team has the ball: it shoots there.\n"
                                 "  A match lasts three minutes on a clock that never stops: the time spent\n"
                                 "  on the title or results screen is taken from the matches that follow.\n"
                                 "  Escape quits; the window's close button does not.\n"
                                 "Environment: TARVOLO_RECORD=FILE records the session into FILE, for\n"
                                 "tarvolo-trace to replay. Other arguments are ignored. See tarvolo(6).\n";

// True when the argument was one that is answered on stdout instead of playing.
bool answered(const char* argument)
{
    // Whole words only: `--helpme` matches neither and is ignored. helpText ends in its own
    // newline, hence fputs; puts adds one.
    if (std::strcmp(argument, "--help") == 0)
        std::fputs(helpText, stdout);
    else if (std::strcmp(argument, "--version") == 0)
        std::puts("tarvolo " TARVOLO_VERSION);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
try {
    // Comes before anything opens a file: POSIX hands out the lowest free descriptor, so with
    // stderr closed a data file could take its number.
    holdClosedStandardStreams();
    ignoreWriteSignals();
    // The first answered argument ends the run: `x --version --help` prints the version alone.
    // stdout is buffered, so a full disk may show only at the flush; status 1 then reports it.
    for (int i = 1; i < argc; ++i)
        if (answered(argv[i]))
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    // Fills the digests that dataDigests() hands the recorder below; a failed load exits here with
    // status 1.
    startUp();
    // runMainLoop has no way out, so the platform is given the test for the ending event before
    // the first poll.
    platformEndOn(endsGame);
    // After start-up, whose signal settings the recording's own build on.
    if (recordSessionIfAsked(rulesRead, dataDigests()))
        platformInstallTap(&recorderTap);
    runMainLoop();
} catch (const std::bad_alloc&) {
    // startUp catches its own bad_alloc to name what it was loading; this handles one thrown
    // outside it, as while recording is set up.
    return reportOutOfMemory();
}
