// platform.h: the seam between the rules and the machine they run on.
//
// The rules and the shell read time, wait, play sounds, take events and end
// the process only through these calls, and see no type of SDL's: an event
// reaches them as the game's own InputEvent, made by the body. The frame is
// shown through platform_frame.h, and start-up asks the machine for its
// window through platform_window.h. Each body has a folder: sdl/ implements
// the seam over SDL and SDL_mixer with a steady 60 Hz frame schedule;
// virtual/ with a virtual clock and an event queue of its own, so tests and
// tarvolo-trace run the same game code headless and deterministically; web/
// on a web page, on the browser's frames.
#pragma once

#include <cstdint>

// What kind of event a body took: the few the game tells apart, and any other.
enum class InputKind : int32_t { None, KeyDown, KeyUp, Motion, ButtonDown, ButtonUp, Quit, Other };

// One event as the game sees it. A button event holds its window position
// and button, a motion its position, a key event its key (SDL 1.2's key
// numbers, which the script format writes too); the other fields stay 0.
struct InputEvent {
    InputKind kind = InputKind::None;
    int32_t x = 0, y = 0;
    int32_t button = 0;
    int32_t key = 0;
};

// Milliseconds since start-up, like SDL_GetTicks; the SDL body's never run back
// or jump when the wall clock is set.
uint32_t platformTicks();

// Stalls the whole program for `ms` milliseconds: nothing is handled, but the
// SDL body keeps taking SDL's events into its own queue meanwhile.
void platformDelay(uint32_t ms);

// Plays once the sound start-up gave mixer `channel` (platform/channel_sounds.h);
// a channel given no sound plays nothing.
void platformPlaySound(int channel);

// Takes the oldest pending event into `event`; returns 0 and leaves it alone
// if none. The poll starts a pass: the SDL body first sleeps until shortly
// before the deadline of the frame the pass will show (sdl_output.h), then
// moves all of SDL's events into its own queue (pending_events.h), which
// keeps a mouse motion only until the next event.
int platformPollEvent(InputEvent* event);

// Shuts SDL down and ends the process with `status`.
[[noreturn]] void platformExit(int status);
