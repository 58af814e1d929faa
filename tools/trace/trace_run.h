// trace_run.h: the game run one pass or one command at a time, its state printed after each pass.
//
// Every pass places its frame, as the rules need; the pixels are drawn only when a snap saves
// them. Between passes only the platform's clock and queue change, never `match`, so the frame
// drawn for a snap is the one the last pass would have drawn. When the pitch leaves part of the
// screen to show what earlier frames drew there, every pass draws, as the game does.
#pragma once

#include "replay/script.h"
#include "trace/trace_output.h"

#include <SDL.h>

struct Trace {
    TraceOutput* output;
    unsigned long long passes = 0;
    Uint32 pace = 0;                // added to the clock after every pass
    bool drawEveryPass = false;     // a frame shows pixels of the frames before it
    bool frameDrawn = true;         // the screen holds the last pass's frame, or start-up's if none ran
    void (*beforePass)() = nullptr; // called first in every pass
    // Set by beforePass: neither that pass nor the rest of its command runs, and the
    // script is to be read again from its start, after restartTrace.
    bool startingOver = false;
};

// After start-up: decides how frames are drawn, then prints the header and the state of step 0.
void startTrace(Trace& trace);

// The run as startTrace left it, without printing: the game as start-up left it
// (restartMatch), the virtual platform's clock and queue empty, step 0, no pace.
void restartTrace(Trace& trace);

// One pass of the main loop and its line. Escape ends the process inside it, through platformExit.
void runPass(Trace& trace);

// False, with `why` saying why, when the command cannot be carried out.
bool runCommand(Trace& trace, const Command& command, std::string& why);
