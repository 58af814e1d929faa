// write_all.cpp: the one loop that writes a buffer whole.
#include "sys/write_all.h"

#include <cerrno>
#include <unistd.h>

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
