// trace_show.h: tarvolo-trace --show: the run shown in a real window, with sound, at the pace it was recorded.
//
// Frames go out through the game's own output on its 60 Hz schedule, sounds to
// the mixer, and the pause after a goal pauses. A pass whose ticks moved waits
// until as long after the first pass as its ticks say, so a recording plays at
// the pace it was played; a pass whose ticks stand still (the title and results
// screens) waits for its frame's turn alone. Escape in the window, or closing
// it, ends the run with status 0; other input to the window is ignored.
#pragma once

#include "trace/trace_run.h"

// After start-up: every pass from now on is drawn and shown as it goes.
void startShowing(Trace& trace);
