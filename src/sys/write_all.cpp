// write_all.cpp: the one loop that writes a buffer whole.
#include "sys/write_all.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// A descriptor left non-blocking by whoever handed it over (a shell, a pipe shared with a reader that set
// it so) takes nothing while its reader is slow: waited on until it takes more, never given up on.
// 0, or the errno of a poll that failed.
int waitUntilWritable(int fd)
{
    pollfd writable{fd, POLLOUT, 0};
    while (poll(&writable, 1, -1) < 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

} // namespace

int writeAll(int fd, const void* data, size_t size)
{
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (const int error = waitUntilWritable(fd))
                return error;
            continue;
        }
        if (written < 0)
            return errno;
        if (written == 0) // a device that takes nothing more would otherwise be asked forever
            return EIO;
        next += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}
