// trace_output.cpp: trace lines gathered in memory and written out whole.
#include "trace/trace_output.h"

#include "trace/trace_lines.h"

#include <cerrno>
#include <unistd.h>

char* lineSpace(TraceOutput& output)
{
    if (output.capacity - output.used < maxTraceLineLength)
        output.drain(output);
    return output.data + output.used;
}

void keepLine(TraceOutput& output, const char* end) { output.used = static_cast<size_t>(end - output.data); }

int writeAll(int fd, const void* data, size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0) // a device that takes nothing more would otherwise be asked forever
            return EIO;
        next += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}
