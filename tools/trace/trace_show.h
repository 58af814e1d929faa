// trace_show.h: tarvolo-trace --show: the run shown in a real window, with sound, at the recorded pace, under the
// watcher's keys.
//
// Frames go out through the game's own output on its 60 Hz schedule, sounds to
// the mixer. A pass whose ticks moved is shown as long after the one before as
// its ticks say, divided by the speed; a pass whose ticks stand still (the title
// and results screens) takes a frame's turn at 1x, and once the screen has stood
// still for three seconds its passes run without waiting. A wait of more than
// three seconds (a clock set far ahead, a game stopped meanwhile) is shown as a
// skip of a second, said on stderr. Waits, the pause after a goal and reading a
// script that is not a regular file are sliced, the window's events taken between
// slices: Escape and the close button end the run with status 0, an expose
// repaints, the keys below act at once, their effect in the caption at once, clicks
// do nothing. The caption shows the position (the recording's clock), the length
// of a regular file once known (it is read ahead a line at a time in the time the
// watch would sleep, so the first pass is shown at once whatever the file's size),
// the speed and, paused, the step shown. Keys: Space pauses and resumes (in a
// goal's pause as well, whose rest then waits); Right, paused, runs one pass (or
// the rest of the one in its goal's pause); Up and Down (or + and -) double and
// halve the speed, 1x to 8x; Home starts again from the first pass, a regular file
// only; S saves the frame shown as a BMP (trace_snap.h), PATH-STEP.bmp beside a
// regular file, else NAME-STEP.bmp in the working directory (NAME the script's
// last part, "replay" for standard input), said on stderr and for a moment in the
// caption.
#pragma once

#include "trace/trace_run.h"

#include <cstdio>

// After start-up: every pass from now on is drawn and shown as it goes. Returns
// the stream to read `script` (given as `path`, "-" for standard input, and
// called `name`, quoted, in messages) from: the same one for a regular file, else
// one whose reads keep taking the window's events.
FILE* startShowing(Trace& trace, FILE* script, const char* path, const char* name);
