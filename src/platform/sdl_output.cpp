// sdl_output.cpp: the presenter and the 60 Hz schedule over SDL's window, and sounds on their channels.
#include "platform/sdl_output.h"

#include "platform/frame_pacer.h"
#include "platform/pass_margin.h"
#include "platform/window_wait.h"
#include "sys/monotonic_clock.h"

#include <algorithm>

namespace {

// The game's pass under way: the deadline its frame is shown at, when its
// work began, and whether a stall inside it says nothing of how long passes take.
struct PassUnderWay {
    bool started = false;
    int64_t deadlineNs = 0;
    int64_t startNs = 0;
    bool stalled = false;
};

FramePacer pacer;
PassMargin margin;
PassUnderWay pass;
Presenter presenter;

// A real hardware double buffer: after a flip the screen is the other buffer,
// which holds an older frame.
bool flipsPages(const SDL_Surface* screen)
{
    const Uint32 pageFlipping = SDL_HWSURFACE | SDL_DOUBLEBUF;
    return screen && (screen->flags & pageFlipping) == pageFlipping;
}

// sdl12-compat (1.2.50 on) shows a partial update only at a later event pump,
// and a hardware double buffer can only be flipped whole.
bool presentsOnlyWhole(const SDL_Surface* screen)
{
    const SDL_version* linked = SDL_Linked_Version();
    return SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) >= SDL_VERSIONNUM(1, 2, 50) ||
           flipsPages(screen);
}

// A copy of the changes: SDL_UpdateRects takes its rectangles as writable.
void present(SDL_Surface* screen, FrameChanges changes, Presentation presentation)
{
    switch (presentation) {
    case Presentation::Whole:
        SDL_Flip(screen);
        break;
    case Presentation::Rects:
        SDL_UpdateRects(screen, changes.count, changes.rects);
        break;
    case Presentation::Nothing:
        break;
    }
}

} // namespace

// A page-flipped screen is drawn whole before every flip: the buffer drawn on holds an older frame.
FrameChanges outputFrameChanges(const FrameLayers& frame)
{
    const FrameChanges changes = trackFrame(presenter, frame);
    if ((changes.count > 0 || presenter.wholeNext) && flipsPages(SDL_GetVideoSurface()))
        return {.whole = true};
    return changes;
}

// A pass begins where it planned to wake, or later when the pass before ran
// late, so that its time counts a late wake-up as well as its work.
void outputStartPass()
{
    const int64_t now = monotonicNow();
    const int64_t deadline = nextFrameDeadline(pacer, now);
    const int64_t wakeNs = deadline - passMarginNs(margin);
    pass = {.started = true, .deadlineNs = deadline, .startNs = std::max(now, wakeNs)};
    windowWaitUntil(wakeNs);
}

void outputNoteStall() { pass.stalled = true; }

// A game's pass with nothing to present is done: the next one sleeps to its own
// wake-up, and waking for this deadline as well would only cost the still screen.
void outputShowFrame(SDL_Surface* screen, const FrameChanges& changes)
{
    const int64_t now = monotonicNow();
    const bool gamePass = pass.started;
    if (gamePass && !pass.stalled)
        notePassTime(margin, now - pass.startNs);
    const int64_t deadline = gamePass ? pass.deadlineNs : nextFrameDeadline(pacer, now);
    pass = {};
    const Presentation presentation = choosePresentation(presenter, changes, presentsOnlyWhole(screen));
    if (gamePass && presentation == Presentation::Nothing)
        return;
    // Like a display's vertical retrace: the present waits for its 60 Hz tick.
    windowWaitUntil(deadline);
    present(screen, changes, presentation);
}

void outputNoteEvent(const SDL_Event& event) { presenterNoteEvent(presenter, event); }

bool outputTakeEvent(SDL_Event& event)
{
    if (!SDL_PollEvent(&event))
        return false;
    outputNoteEvent(event);
    return true;
}

void outputSetCaption(const char* caption) { SDL_WM_SetCaption(caption, nullptr); }

// SDL 1.2 takes the icon only before the window opens, its mask made from the colour key.
SDL_Surface* outputOpenWindow(const WindowWanted& window, std::string& why)
{
    if (window.icon)
        SDL_WM_SetIcon(window.icon, nullptr);
    SDL_Surface* screen = SDL_SetVideoMode(window.width, window.height, window.depth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen) {
        why = "cannot open the window " + std::to_string(window.width) + "x" + std::to_string(window.height) + "x" +
              std::to_string(window.depth) + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_WM_SetCaption(window.title, nullptr);
    return screen;
}

bool outputOpenMixer(std::string& why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0)
        return true;
    why = SDL_GetError();
    return false;
}

void outputPlaySound(int channel, Mix_Chunk* chunk)
{
    if (chunk)
        Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

void outputPause(Uint32 ms, bool (*takeEvents)()) { sleepInSlices(int64_t{ms} * nsPerMs, outputSliceNs, takeEvents); }

void outputWaitSlice(int64_t deadlineNs) { windowWaitUntil(std::min(deadlineNs, monotonicNow() + outputSliceNs)); }
