// recorder.h: the session written, as it is played, as a script tarvolo-trace replays.
//
// The SDL body reports each pass's polled event (or none), the tick counter
// the step read and the delays it took; a pass ends at the next poll or at
// exit. Each pass becomes the script lines that give its replay the same
// ticks and the same event, then `step`; passes that need no line of their
// own share one `step N`; an event the rules ignore is left out unless it
// ends the hold of one they read, as it changes nothing else. Lines reach the file at
// least once a second, at exit and when a signal that ends the game arrives.
// Without a recording every hook does nothing. The line functions are pure.
// Which events the rules read, and so which repeat while held, is the
// shell's to say (rulesRead in shell/main_loop.h); main hands it over and installs the hooks as the SDL
// body's tap (platform/platform_tap.h).
#pragma once

#include "replay/recording_header.h"
#include "replay/script.h"

#include <SDL.h>
#include <cstdint>

// Whether the rules read more of an event than its arrival.
using RulesRead = bool (*)(const SDL_Event& event);

// What one pass took from the platform.
struct PassRecord {
    bool polled = false; // an event was taken off the queue
    SDL_Event event{};
    bool readTicks = false;
    Uint32 ticks = 0; // the first value the pass read
    Uint32 delayMs = 0;
};

// What the replay will have reached when the next line is read.
struct ReplayPosition {
    Uint32 ticks = 0;       // the replay's counter at the start of the next pass
    uint64_t unstepped = 0; // passes whose lines are written but not yet their `step`
    bool heldRead = false;  // the last event is one the rules read: it is handled again on every pass
};

// The lines that must come before the pass's own `step`: the earlier passes'
// `step N`, `time MS` when the replay's counter would differ, and the event
// unless the rules ignore it and there is no held event of theirs for it to end.
void appendPass(ScriptText& text, ReplayPosition& position, const PassRecord& pass, RulesRead rulesRead);

// How much of `text` is whole lines: up to and with its last line break.
size_t wholeLinesLength(const char* text, size_t length);

// `step N` for the passes whose step is still owed.
void appendOwedSteps(ScriptText& text, ReplayPosition& position);

// recordSessionIfAsked starts a recording to the file named by TARVOLO_RECORD,
// and makes every signal that would end the game (a stop, a crash, a user's or
// a limit's, the real-time ones) write what is recorded before it does; true
// when recording. Only a regular file is recorded to, new or not, and not one
// another game is recording to (a lock says so); anything else is one warning
// on stderr and the game plays on unrecorded. A write that fails (a full disk,
// the file size limit, whose SIGXFSZ main ignores: sys/standard_streams.h) is
// one warning, the file is cut back to its last whole line and the recording
// stops there. Its header names the game's version and `data`, what the game
// read at start-up.
bool recordSessionIfAsked(RulesRead rulesRead, const DataDigests& data);
bool startRecording(const char* path, RulesRead rulesRead,
                    const DataDigests& data); // false, with a warning, when it cannot record there

// The hooks of a pass.
void recordPoll(const SDL_Event* event); // null: the queue was empty
void recordTicks(Uint32 ticks);
void recordDelay(Uint32 ms);
void finishRecording(); // the pass in progress counts as complete
