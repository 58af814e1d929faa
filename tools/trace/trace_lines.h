// trace_lines.h: the JSON lines of tarvolo-trace, formatted straight into the caller's memory.
//
// Each function writes one whole line, its line break included, at `out`, which must have
// maxTraceLineLength bytes of room, and returns the end of what it wrote. Integers are written
// in decimal and doubles with 17 significant digits, exactly as printf's "%d", "%u" and "%.17g"
// write them in the C locale. They read `match` and virtualPlatform and change nothing.
#pragma once

#include <cstddef>

// Far beyond the longest line: every number at its widest and every sound slot used.
constexpr size_t maxTraceLineLength = 4096;

// {"sizes":{...}}: the width and height of every picture.
char* formatHeader(char* out);

// The state after pass `step`: clock, phase, ball, rectangles, the pass's sounds and delay, both teams.
char* formatState(char* out, unsigned long long step);

// {"exit":STATUS,"step":STEP}: the pass that ended the game.
char* formatExit(char* out, int status, unsigned long long step);
