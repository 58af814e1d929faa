// platform_web.cpp: the platform seam on a web page, over emscripten's SDL and the browser's frames.
//
// The page has one thread, shared with the browser: a pass that slept there
// would freeze the tab. So every wait gives the page back to the browser
// (Asyncify unwinds the game's stack and winds it up again): a pass starts at
// the first of the browser's frames that is due on the 60 Hz schedule
// (frame_pacer.h), or on a timer while the screen stands still; the pause
// after a goal waits frame by frame, taking events as they come; the end of
// the game hands the page its ending and waits for nothing. What the game
// draws lands on the page's canvas itself, which the browser shows when the
// pass gives the page back; events wait in the same queue as on the desktop
// (pending_events.h).
#include "platform/body_queue.h"
#include "platform/channel_sounds.h"
#include "platform/frame_pacer.h"
#include "platform/input_event.h"
#include "platform/platform.h"
#include "platform/platform_frame.h"
#include "sys/monotonic_clock.h"

#include <cstdlib>
#include <emscripten.h>

namespace {

FramePacer pacer;
Presenter presenter;
unsigned framesShown = 0;
int stillFrames = 0; // frames in a row that changed nothing on the canvas

// Half a second of frames without a change: the screen stands still, not just
// between two moves of play.
constexpr int stillScreenFrames = framesPerSecond / 2;

// A browser frame this close before a deadline is taken as the deadline's own:
// frames come with a jitter, and a display faster than 60 Hz has frames in between.
constexpr int64_t frameEarlinessNs = frameNs / 4;

// The emulation makes a touch of every mouse button as well, which no desktop
// SDL 1.2 makes: the game takes the mouse's own events, as on the desktop.
bool isEmulatedTouch(const SDL_Event& event)
{
    return event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION;
}

void moveSdlEventsToPending()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!isEmulatedTouch(event))
            addPendingEvent(bodyPending, event);
}

// The next of the browser's frames: no sooner than the page's next paint.
EM_ASYNC_JS(void, waitForBrowserFrame, (), { await new Promise(requestAnimationFrame); });

// The game is over: the page says so and offers another. The game waits on for nothing.
EM_ASYNC_JS(void, endOnThePage, (int status), {
    if (Module.onGameEnd)
        Module.onGameEnd(status);
    await new Promise(function(){});
});

// Tells the page (and a test or benchmark that listens) that a pass is done:
// how many frames it has shown, and whether this one changed the canvas.
EM_JS(void, noteFrameOnThePage, (unsigned frames, bool changed), {
    if (Module.onFrame)
        Module.onFrame(frames, changed);
});

// A pass that may draw waits for the browser's frames, so that what it draws
// is in the next paint. While the screen stands still (the title, the
// results) a pass draws nothing, and waits on a timer instead: the page then
// asks the browser for no frames at all, and costs as little as a page can.
// The first pass that draws again is shown at the next paint.
void waitForPassDeadline()
{
    const int64_t deadline = nextFrameDeadline(pacer, monotonicNow());
    if (stillFrames >= stillScreenFrames) {
        const int64_t waitNs = deadline - monotonicNow();
        if (waitNs > 0)
            emscripten_sleep(static_cast<unsigned>((waitNs + nsPerMs - 1) / nsPerMs));
        return;
    }
    do
        waitForBrowserFrame();
    while (monotonicNow() < deadline - frameEarlinessNs);
}

// Tells the page which sound the game starts, on which channel: the page says how a match ended by them.
EM_JS(void, noteSoundOnThePage, (int channel), {
    if (Module.onSound)
        Module.onSound(channel);
});

} // namespace

Uint32 platformTicks()
{
    const Uint32 ticks = SDL_GetTicks();
    bodyTap().ticks(ticks);
    return ticks;
}

// The pause waits frame by frame, input kept for the passes after it; the
// event the game ends on ends it, as on the desktop.
void platformDelay(Uint32 ms)
{
    bodyTap().delay(ms);
    const int64_t end = monotonicNow() + int64_t{ms} * nsPerMs;
    for (moveSdlEventsToPending(); monotonicNow() < end && !endingPending(bodyPending); moveSdlEventsToPending())
        waitForBrowserFrame();
}

void platformPlaySound(int channel)
{
    Mix_Chunk* chunk = channelSound(channel);
    noteSoundOnThePage(channel);
    if (chunk)
        Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

bool platformWantsFrame() { return true; }

// The canvas keeps what was drawn on it: a frame is drawn only where it changed.
FrameChanges platformFrameChanges(const FrameLayers& frame) { return trackFrame(presenter, frame); }

// Drawn on the page's canvas, the frame is shown at the browser's next paint.
void platformShowFrame(SDL_Surface*, const FrameChanges& changes)
{
    const bool changed = changes.whole || changes.count > 0;
    stillFrames = changed ? 0 : stillFrames + 1;
    noteFrameOnThePage(++framesShown, changed);
}

int platformPollEvent(InputEvent* event)
{
    waitForPassDeadline();
    moveSdlEventsToPending();
    return takeInputEvent(takeReportedEvent, event);
}

void platformExit(int status)
{
    bodyTap().exit();
    endOnThePage(status);
    std::abort(); // never reached: the page ends the game
}
