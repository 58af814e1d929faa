// write_all.h: bytes put on a file descriptor whole, or the reason why not.
//
// Used by the recorder (also from its signal handler: only write(2), poll(2) and
// errno are touched) and by tarvolo-trace for its output and its snapshots.
#pragma once

#include <cstddef>

// Writes all `size` bytes, through short writes and interrupted calls, and on a non-blocking
// descriptor that is full (EAGAIN) waits (poll) until it takes more; returns 0, or the errno of
// the write that failed (EIO for a device that takes nothing more). poll and write are
// async-signal-safe, so a signal handler may call it.
int writeAll(int fd, const void* data, size_t size);
