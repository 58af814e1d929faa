// trace_output.h: the memory that trace lines are formatted into, handed on in large blocks.
//
// A line is formatted in place at lineSpace() and kept with keepLine(). When less than a whole
// line's room is left, lineSpace first calls the output's drain, which takes everything kept so
// far and sets `used` back to 0. Bytes reach a file through writeAll (sys/write_all.h).
#pragma once

#include <cstddef>

struct TraceOutput {
    char* data;
    size_t capacity; // at least maxTraceLineLength
    size_t used;
    void (*drain)(TraceOutput& output);
};

// Where the next line goes: room for maxTraceLineLength bytes.
char* lineSpace(TraceOutput& output);

// Keeps the line formatted at lineSpace(), up to `end`.
void keepLine(TraceOutput& output, const char* end);
