// trace_output.cpp: trace lines gathered in memory and written out whole.
#include "trace/trace_output.h"

#include "trace/trace_lines.h"

char* lineSpace(TraceOutput& output)
{
    if (output.capacity - output.used < maxTraceLineLength)
        output.drain(output);
    return output.data + output.used;
}

void keepLine(TraceOutput& output, const char* end) { output.used = static_cast<size_t>(end - output.data); }
