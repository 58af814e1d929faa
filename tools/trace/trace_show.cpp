// trace_show.cpp: a replay's passes paced by their recorded ticks, shown in the game's window and steered by keys.
#include "trace/trace_show.h"

#include "platform/platform_virtual.h"
#include "platform/sdl_output.h"
#include "replay/script.h"
#include "shell/main_loop.h"
#include "shell/match_state.h"
#include "sys/monotonic_clock.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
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

struct Watch {
    Trace* trace = nullptr;
    const char* name = "";
    // A regular file: its length is read ahead, and Home reads it again from its start.
    bool canStartOver = false;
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
    char caption[128] = "";
};

Watch watch;

int speed() { return speeds[watch.speed]; }

void present(const FrameChanges& changes)
{
    outputShowFrame(match.screen, changes);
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

// Written only when it changes: a caption is a round trip to the window system.
void showCaption()
{
    char text[sizeof watch.caption];
    const size_t size = sizeof text;
    size_t used = static_cast<size_t>(std::snprintf(text, size, "Tarvolo replay "));
    used += static_cast<size_t>(appendClock(text + used, size - used, virtualPlatform.ticks));
    if (watch.canStartOver) {
        used += static_cast<size_t>(std::snprintf(text + used, size - used, " / "));
        used +=
            static_cast<size_t>(appendClock(text + used, size - used, std::max(watch.lengthMs, virtualPlatform.ticks)));
    }
    used += static_cast<size_t>(std::snprintf(text + used, size - used, " x%d", speed()));
    if (watch.paused)
        std::snprintf(text + used, size - used, " paused, step %llu", watch.trace->passes);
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
    default:
        break;
    }
}

// Between any two slices of waiting: the frame drawn last is presented again at once when uncovered.
// The event the game ends on ends the watch as well, as does the close button.
void takeWindowEvents()
{
    SDL_Event event;
    bool uncovered = false;
    while (outputTakeEvent(event)) {
        if (event.type == SDL_QUIT || endsGame(event))
            std::exit(0);
        if (event.type == SDL_KEYDOWN)
            takeKey(event.key.keysym.sym);
        uncovered = uncovered || windowUncovered(event);
    }
    if (uncovered && virtualPlatform.framesShown > 0)
        present({.whole = true});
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
    outputWaitSlice(monotonicNow() + outputSliceNs);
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
            if (!watch.stepWanted)
                continue;
            watch.stepWanted = false;
            watch.stepping = true;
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
        outputWaitSlice(due);
    }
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

bool keepPausing()
{
    takeWindowEvents();
    return !watch.homeWanted;
}

// The pause after a goal, shortened by the speed.
void pause(Uint32 ms) { outputPause(ms / static_cast<Uint32>(speed()), keepPausing); }

constexpr VirtualViewer window{frameChanges, showFrame, outputPlaySound, pause};

uint64_t saturatingSum(uint64_t a, uint64_t b)
{
    return std::min<uint64_t>(UINT32_MAX, a + std::min<uint64_t>(b, UINT32_MAX));
}

// The recording's clock at its end, as its commands set it (delays aside), read once ahead.
Uint32 scriptLength(FILE* script)
{
    ScriptLine line;
    uint64_t ticks = 0;
    uint64_t pace = 0;
    char message[messageSize];
    while (readScriptLine(script, line)) {
        Command command{};
        if (line.fault != LineFault::None || parseLine(line.text, command, message) != ParseResult::Parsed)
            continue;
        const uint64_t value = command.values[0];
        if (command.kind == CommandKind::Time)
            ticks = value;
        else if (command.kind == CommandKind::Advance)
            ticks = saturatingSum(ticks, value);
        else if (command.kind == CommandKind::Pace)
            pace = value;
        else if (command.kind == CommandKind::Step)
            ticks = saturatingSum(ticks, pace != 0 && value > UINT32_MAX / pace ? UINT32_MAX : pace * value);
    }
    std::rewind(script);
    return static_cast<Uint32>(ticks);
}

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

FILE* readWithoutStopping(FILE* script)
{
    const cookie_io_functions_t reads{readWhenThere, nullptr, nullptr, nullptr};
    FILE* wrapped = fopencookie(reinterpret_cast<void*>(intptr_t{fileno(script)}), "r", reads);
    return wrapped ? wrapped : script;
}

} // namespace

FILE* startShowing(Trace& trace, FILE* script, const char* name)
{
    watch.trace = &trace;
    watch.name = name;
    struct stat status {};
    watch.canStartOver = fstat(fileno(script), &status) == 0 && S_ISREG(status.st_mode);
    if (watch.canStartOver)
        watch.lengthMs = scriptLength(script);
    trace.drawEveryPass = true;
    trace.beforePass = waitForThePass;
    virtualPlatform.drawFrames = true;
    virtualPlatform.viewer = &window;
    // The last frame drawn is shown before the window closes, at any speed.
    std::atexit(presentOwedFrame);
    showCaption();
    return watch.canStartOver ? script : readWithoutStopping(script);
}
