// trace_show.cpp: a replay's passes paced by their recorded ticks, shown in the game's window and steered by keys.
#include "trace/trace_show.h"

#include "gfx/assets.h"
#include "match/match_state.h"
#include "platform/sdl_output.h"
#include "platform/virtual/platform_virtual.h"
#include "replay/script.h"
#include "shell/main_loop.h"
#include "sys/monotonic_clock.h"
#include "trace/trace_snap.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int speeds[] = {1, 2, 4, 8};
constexpr int fastest = sizeof speeds / sizeof speeds[0] - 1;
// A longer wait is a jump in the recording's clock, not worth sitting through: it lasts skipNs.
constexpr int64_t jumpNs = 3 * nsPerSecond;
constexpr int64_t skipNs = nsPerSecond;
// A screen that has stood still this long has been seen: its passes run without waiting.
constexpr int64_t standStillNs = 3 * nsPerSecond;
// How long the caption says where S saved the frame.
constexpr int64_t noticeNs = 3 * nsPerSecond;
// What each pass gives the length's scan besides the waits: a few hundred lines, some 3% of a frame.
constexpr int64_t scanShareNs = nsPerMs / 2;
// A file name is put in the caption quoted and cut to this many bytes.
constexpr size_t captionNameLimit = 60;

// The script read a second time, by its own offset, for the recording's clock at its end: a line at a
// time in the slices the watch would sleep and in a share of every pass, so a file of any size is
// watched from its first pass, and its length known at any pace.
struct LengthScan {
    int fd = -1;
    off_t offset = 0;
    FILE* ahead = nullptr; // null once the end is reached, or where no length is wanted
    ScriptClock clock;
};

struct Watch {
    Trace* trace = nullptr;
    const char* path = "-"; // as given, "-" for standard input
    const char* name = "";  // as messages show it
    // A regular file: its length is read ahead, Home reads it again from its start, and S saves beside it.
    bool canStartOver = false;
    bool lengthKnown = false;
    Uint32 lengthMs = 0;
    int speed = 0; // into speeds
    bool paused = false;
    bool stepWanted = false;
    bool homeWanted = false;
    // The pace: the real time and the recorded ticks at one pass, from which later passes are timed.
    bool anchored = false;
    int64_t anchorNs = 0;
    Uint32 anchorTicks = 0;
    Uint32 lastTicks = 0;     // at the start of the pass before
    int64_t lastDueNs = 0;    // when the pass before was due
    int64_t stillSinceNs = 0; // when the frames stopped changing; 0 while they change
    bool ranThroughStill = false;
    // Presents: the display takes one frame a 1/60 s, so at a higher speed most passes are drawn, not presented.
    int64_t lastPresentNs = 0;
    bool presentOwed = false; // a frame drawn since the last present changed something
    bool stepping = false;    // the pass Right asked for: its frame is presented
    bool drawWhole = false;   // the screen was cleared for a start from the beginning
    bool midPass = false;     // in a goal's pause: the frame shown is the pass's before
    std::string notice;       // what S did, said in the caption until noticeEndNs
    int64_t noticeEndNs = 0;
    char caption[256] = "";
};

Watch watch;
LengthScan scan;

int speed() { return speeds[watch.speed]; }

void present(const FrameChanges& changes)
{
    outputShowFrame(assets.screen, changes);
    watch.lastPresentNs = monotonicNow();
    watch.presentOwed = false;
}

void presentOwedFrame()
{
    if (watch.presentOwed)
        present({.whole = true});
}

int appendClock(char* text, size_t size, Uint32 ms)
{
    const Uint32 seconds = ms / 1000;
    return std::snprintf(text, size, "%u:%02u", seconds / 60, seconds % 60);
}

// The last pass whose frame is drawn: in a goal's pause, the one before the pass under way.
unsigned long long shownStep() { return watch.trace->passes - (watch.midPass ? 1 : 0); }

// Written only when it changes: a caption is a round trip to the window system.
void showCaption()
{
    char text[sizeof watch.caption];
    const size_t size = sizeof text;
    size_t used = static_cast<size_t>(std::snprintf(text, size, "Tarvolo replay "));
    used += static_cast<size_t>(appendClock(text + used, size - used, virtualPlatform.ticks));
    if (watch.lengthKnown) {
        used += static_cast<size_t>(std::snprintf(text + used, size - used, " / "));
        used +=
            static_cast<size_t>(appendClock(text + used, size - used, std::max(watch.lengthMs, virtualPlatform.ticks)));
    }
    used += static_cast<size_t>(std::snprintf(text + used, size - used, " x%d", speed()));
    if (watch.paused)
        used += static_cast<size_t>(std::snprintf(text + used, size - used, " paused, step %llu", shownStep()));
    if (!watch.notice.empty())
        std::snprintf(text + used, size - used, ", %s", watch.notice.c_str());
    if (std::strcmp(text, watch.caption) != 0) {
        std::memcpy(watch.caption, text, sizeof text);
        outputSetCaption(watch.caption);
    }
}

void changeSpeed(int by)
{
    watch.speed = std::clamp(watch.speed + by, 0, fastest);
    watch.anchored = false;
}

void askToStartOver()
{
    if (watch.canStartOver)
        watch.homeWanted = true;
    else
        std::fprintf(stderr, "tarvolo-trace: %s cannot be read again from its start: Home does nothing here\n",
                     watch.name);
}

// Where S saves the frame of `step`: beside a regular file, else in the working directory, named after
// the script's last part (or "replay", for standard input).
std::string frameFileName(unsigned long long step)
{
    const std::string path = watch.path;
    const std::string stem = watch.canStartOver ? path
                             : path == "-"      ? std::string("replay")
                                                : path.substr(path.rfind('/') + 1);
    return stem + "-" + std::to_string(step) + ".bmp";
}

std::string captionName(const std::string& file)
{
    const std::string name = file.substr(file.rfind('/') + 1);
    return quoted(name.c_str(), name.size(), captionNameLimit);
}

void sayInCaption(const std::string& notice)
{
    watch.notice = notice;
    watch.noticeEndNs = monotonicNow() + noticeNs;
}

// False while the caption's notice, if any, still stands.
bool noticeEnded()
{
    if (watch.notice.empty() || monotonicNow() < watch.noticeEndNs)
        return false;
    watch.notice.clear();
    return true;
}

// S: the frame on the screen, as the headless snap would save it after the step shown.
void saveShownFrame()
{
    presentOwedFrame();
    const unsigned long long step = shownStep();
    const std::string file = frameFileName(step);
    std::string why;
    if (saveSnapshot(assets.screen, file.c_str(), why)) {
        std::fprintf(stderr, "tarvolo-trace: the frame of step %llu saved as %s\n", step,
                     quoted(file.c_str(), file.size(), messageSize).c_str());
        sayInCaption("saved " + captionName(file));
    } else {
        std::fprintf(stderr, "tarvolo-trace: %s\n", quoted(why.c_str(), why.size(), messageSize).c_str());
        sayInCaption("cannot save " + captionName(file));
    }
}

void takeKey(SDLKey key)
{
    switch (key) {
    case SDLK_SPACE:
        watch.paused = !watch.paused;
        watch.anchored = false;
        break;
    case SDLK_RIGHT:
        watch.stepWanted = watch.paused;
        break;
    case SDLK_UP:
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        changeSpeed(1);
        break;
    case SDLK_DOWN:
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        changeSpeed(-1);
        break;
    case SDLK_HOME:
        askToStartOver();
        break;
    case SDLK_s:
        saveShownFrame();
        break;
    default:
        break;
    }
}

// Between any two slices of waiting: the frame drawn last is presented again at once when uncovered,
// and a key's effect is in the caption at once (paused, with the frame it names on the screen). The
// event the game ends on ends the watch as well, as does the close button.
void takeWindowEvents()
{
    SDL_Event event;
    bool uncovered = false;
    bool keyTaken = false;
    while (outputTakeEvent(event)) {
        if (event.type == SDL_QUIT || endsGame(event))
            std::exit(0);
        if (event.type == SDL_KEYDOWN) {
            takeKey(event.key.keysym.sym);
            keyTaken = true;
        }
        uncovered = uncovered || windowUncovered(event);
    }
    if (uncovered && virtualPlatform.framesShown > 0)
        present({.whole = true});
    if (noticeEnded() || keyTaken) {
        if (watch.paused)
            presentOwedFrame();
        showCaption();
    }
}

void stopScanning()
{
    if (scan.ahead)
        std::fclose(scan.ahead);
    scan.ahead = nullptr;
}

// One more line of the script read ahead; its end, or a line the run will stop at, ends the scan.
void scanOneLine()
{
    ScriptLine line;
    Command command{};
    std::string ignored;
    if (!readScriptLine(scan.ahead, line) || line.fault != LineFault::None ||
        parseLine(line.text, command, ignored) == ParseResult::Bad) {
        stopScanning();
        watch.lengthMs = static_cast<Uint32>(scan.clock.ticks);
        watch.lengthKnown = true;
        return;
    }
    applyClockEffect(scan.clock, command);
}

// The recording's clock at its end, as its commands set it (delays aside), read on until `endNs`.
void scanUntil(int64_t endNs)
{
    while (scan.ahead && monotonicNow() < endNs)
        scanOneLine();
}

// A slice of waiting toward `deadlineNs`, its time given to the length's scan first.
void waitSlice(int64_t deadlineNs)
{
    const int64_t endNs = std::min(deadlineNs, monotonicNow() + outputSliceNs);
    scanUntil(endNs);
    outputWaitSlice(endNs);
}

void anchorAt(int64_t nowNs, Uint32 ticks)
{
    watch.anchored = true;
    watch.anchorNs = nowNs;
    watch.anchorTicks = ticks;
}

void sayJump(int64_t aheadNs)
{
    std::fprintf(stderr,
                 "tarvolo-trace: at step %llu the recording's clock jumps %lld s ahead: shown as a skip of a second\n",
                 watch.trace->passes + 1, static_cast<long long>(aheadNs * speed() / nsPerSecond));
}

// When the pass about to run, at `ticks`, is due. A pass whose ticks stand still takes a frame's turn.
int64_t dueTime(int64_t now, Uint32 ticks)
{
    const bool moved = ticks != watch.lastTicks;
    if (!watch.anchored || (moved && watch.ranThroughStill)) {
        anchorAt(now, ticks);
        watch.ranThroughStill = false;
        return now;
    }
    if (!moved) {
        watch.ranThroughStill = watch.stillSinceNs != 0 && now - watch.stillSinceNs >= standStillNs;
        const int64_t due = watch.lastDueNs + frameNs / speed();
        return watch.ranThroughStill || now - due > outputMaxLagNs ? now : due;
    }
    const int64_t due = watch.anchorNs + int64_t{static_cast<Uint32>(ticks - watch.anchorTicks)} * nsPerMs / speed();
    // A watch this far behind its recording (a slow machine) keeps the pace from where it is.
    if (now - due > outputMaxLagNs) {
        anchorAt(now, ticks);
        return now;
    }
    if (due - now > jumpNs) {
        sayJump(due - now);
        anchorAt(now + skipNs, ticks);
        return now + skipNs;
    }
    return due;
}

// Home: the rest of this run is dropped, and the script is read again on the game as start-up left it.
void startOver()
{
    watch.homeWanted = false;
    watch.trace->startingOver = true;
    watch.anchored = false;
    watch.lastTicks = 0;
    watch.stillSinceNs = 0;
    watch.ranThroughStill = false;
    watch.presentOwed = false;
    watch.drawWhole = true;
    // Paused, the watch stops again on the first pass.
    watch.stepWanted = watch.paused;
}

// Paused: the frame the caption names is on the screen, and nothing more is presented.
void holdStill()
{
    presentOwedFrame();
    showCaption();
    waitSlice(monotonicNow() + outputSliceNs);
}

// Right, paused: the pass it asks for goes ahead, and its frame is presented.
bool takeStepWanted()
{
    if (!watch.stepWanted)
        return false;
    watch.stepWanted = false;
    watch.stepping = true;
    return true;
}

void waitForThePass()
{
    const Uint32 ticks = virtualPlatform.ticks;
    bool timed = false;
    int64_t due = 0;
    for (;;) {
        takeWindowEvents();
        if (watch.homeWanted) {
            startOver();
            return;
        }
        if (watch.paused) {
            holdStill();
            if (!takeStepWanted())
                continue;
            due = monotonicNow();
            break;
        }
        const int64_t now = monotonicNow();
        // A change of speed or a pause while waiting times the pass afresh.
        if (!timed || !watch.anchored) {
            due = dueTime(now, ticks);
            timed = true;
        }
        if (now >= due)
            break;
        waitSlice(due);
    }
    // A pace at or past the display's never waits: every pass lends the scan a moment of its own too.
    scanUntil(monotonicNow() + scanShareNs);
    watch.lastTicks = ticks;
    watch.lastDueNs = due;
    // Paused, the caption names a step once its frame is shown.
    if (!watch.paused)
        showCaption();
}

// A frame drawn after the screen was cleared is drawn whole.
FrameChanges frameChanges(const FrameLayers& frame)
{
    const FrameChanges changes = outputFrameChanges(frame);
    if (!watch.drawWhole)
        return changes;
    watch.drawWhole = false;
    return {.whole = true};
}

void showFrame(SDL_Surface*, const FrameChanges& changes)
{
    const bool changed = changes.whole || changes.count > 0;
    const int64_t now = monotonicNow();
    if (changed)
        watch.stillSinceNs = 0;
    else if (watch.stillSinceNs == 0)
        watch.stillSinceNs = now;
    const bool stepping = watch.stepping;
    watch.stepping = false;
    if (!changed && !watch.presentOwed && !stepping)
        return;
    // The pass due before the display's next frame leaves its present to a later one.
    if (!stepping && now + frameNs / speed() < watch.lastPresentNs + frameNs) {
        watch.presentOwed = watch.presentOwed || changed;
        return;
    }
    present(watch.presentOwed ? FrameChanges{.whole = true} : changes);
}

// The pause after a goal, shortened by the speed and held while the watch is paused; Right, paused,
// ends it with the rest of its pass, Home at once.
void pause(Uint32 ms)
{
    watch.midPass = true;
    int64_t leftNs = int64_t{ms} * nsPerMs; // of the recording's time
    int64_t sinceNs = monotonicNow();
    while (leftNs > 0) {
        takeWindowEvents();
        if (watch.homeWanted || (watch.paused && takeStepWanted()))
            break;
        if (watch.paused) {
            holdStill();
            sinceNs = monotonicNow();
            continue;
        }
        const int64_t now = monotonicNow();
        leftNs -= (now - sinceNs) * speed();
        sinceNs = now;
        if (leftNs > 0)
            waitSlice(now + (leftNs + speed() - 1) / speed());
    }
    watch.midPass = false;
}

constexpr VirtualViewer window{frameChanges, showFrame, outputPlaySound, pause};

// Reads what has arrived, waiting for it in slices with the window's events taken between them.
ssize_t readWhenThere(void* cookie, char* buffer, size_t size)
{
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    for (;;) {
        pollfd arrival{fd, POLLIN, 0};
        const int polled = poll(&arrival, 1, static_cast<int>(outputSliceNs / nsPerMs));
        if (polled > 0) {
            const ssize_t got = read(fd, buffer, size);
            if (got >= 0 || (errno != EINTR && errno != EAGAIN))
                return got;
        } else if (polled < 0 && errno != EINTR) {
            return -1;
        }
        takeWindowEvents();
    }
}

// The scan's reads, at its own offset, leave the run's place in the file as it is.
ssize_t readAhead(void* cookie, char* buffer, size_t size)
{
    auto* ahead = static_cast<LengthScan*>(cookie);
    const ssize_t got = pread(ahead->fd, buffer, size, ahead->offset);
    if (got > 0)
        ahead->offset += got;
    return got;
}

void startScanning(FILE* script)
{
    scan.fd = fileno(script);
    const cookie_io_functions_t reads{readAhead, nullptr, nullptr, nullptr};
    scan.ahead = fopencookie(&scan, "r", reads);
}

FILE* readWithoutStopping(FILE* script)
{
    const cookie_io_functions_t reads{readWhenThere, nullptr, nullptr, nullptr};
    FILE* wrapped = fopencookie(reinterpret_cast<void*>(intptr_t{fileno(script)}), "r", reads);
    return wrapped ? wrapped : script;
}

} // namespace

FILE* startShowing(Trace& trace, FILE* script, const char* path, const char* name)
{
    watch.trace = &trace;
    watch.path = path;
    watch.name = name;
    struct stat status {};
    watch.canStartOver = fstat(fileno(script), &status) == 0 && S_ISREG(status.st_mode);
    if (watch.canStartOver)
        startScanning(script);
    trace.drawEveryPass = true;
    trace.beforePass = waitForThePass;
    virtualPlatform.drawFrames = true;
    virtualPlatform.viewer = &window;
    // The last frame drawn is shown before the window closes, at any speed.
    std::atexit(presentOwedFrame);
    showCaption();
    return watch.canStartOver ? script : readWithoutStopping(script);
}
