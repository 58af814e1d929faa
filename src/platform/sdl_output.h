// sdl_output.h: frames and sounds put out through SDL and SDL_mixer, as the game shows and plays them.
//
// outputFrameChanges asks the presenter (presenter.h) where the next frame must
// be drawn; outputShowFrame presents it, only where it changed, at the next
// tick of the steady 60 Hz schedule (frame_pacer.h), or, in a game's pass with
// nothing to present, returns at once. The game starts each pass
// with outputStartPass, which sleeps until just before that tick, by the
// margin its passes take (pass_margin.h), so that the frame shown holds the
// input of as late a moment as can be; a frame shown without a pass started,
// as a replay's, waits for the next tick. outputNoteEvent hands the
// presenter a window event, so that an exposed window gets a whole frame. A
// sound plays once on its mixer channel, a null chunk not at all. A pause is
// slept in short slices with the window's events taken between them. The SDL body
// answers the seam with these, and tarvolo-trace --show shows a replay with
// them, so that a replay looks and sounds as the game did: its window's
// events, caption and waits come from here too, and it polls no SDL of its own.
// Every wait here goes through window_wait.h, so on a web page it gives the
// page back to the browser, which then paints the canvas and hands out events.
#pragma once

#include "platform/frame_pacer.h"
#include "platform/platform_window.h"
#include "platform/presenter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <string>

FrameChanges outputFrameChanges(const FrameLayers& frame);
void outputStartPass();
// The pass under way stalls (a goal's pause): its time is not learned from.
void outputNoteStall();
void outputShowFrame(SDL_Surface* screen, const FrameChanges& changes);
void outputNoteEvent(const SDL_Event& event);
// Takes the window's next event, noted for the presenter; false when none is waiting.
bool outputTakeEvent(SDL_Event& event);
void outputSetCaption(const char* caption);
void outputPlaySound(int channel, Mix_Chunk* chunk);

// Once SDL's video is up: the window given its icon, opened at its size and depth and captioned;
// null if it cannot be, and `why` says why (as platformOpenWindow does).
SDL_Surface* outputOpenWindow(const WindowWanted& window, std::string& why);
// The audio device and the mixer opened for the game's sounds; false if not, and `why` says why.
bool outputOpenMixer(std::string& why);

// Sleeps `ms`, calling `takeEvents` before every slice of at most
// outputSliceNs, so input is taken as it comes; stops early when `takeEvents`
// returns false.
void outputPause(Uint32 ms, bool (*takeEvents)());

// Sleeps until `deadlineNs`, or outputSliceNs at most, so that a window's
// events are taken again soon.
void outputWaitSlice(int64_t deadlineNs);

constexpr int64_t outputSliceNs = 10 * nsPerMs;

// A schedule this far behind its grid starts afresh from now instead of racing to catch up.
constexpr int64_t outputMaxLagNs = framePacerMaxLagNs;
