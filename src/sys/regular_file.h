// regular_file.h: a file read whole into memory, provided it is a regular file.
//
// Opening a named pipe for reading waits for a writer, and a directory, a
// device or a socket holds no picture. readRegularFile refuses anything that
// is not a regular file before opening it, opens without blocking, checks
// again on the open file (it may have been swapped meanwhile) and reads it to
// its end in one pass, so that a check and the loader after it see the same
// bytes. Files beyond maxRegularFileBytes are refused unread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Far more than any asset: a 4096 x 4096 font sheet is 16 MiB.
constexpr size_t maxRegularFileBytes = size_t{256} << 20;

struct FileBytes {
    // The file's contents, whole, when fault is null.
    std::vector<uint8_t> bytes;
    // Null when the whole file was read; otherwise why not, such as
    // "No such file or directory" or "not a regular file (a named pipe)".
    const char* fault;
    // The fault is that no file could be opened there at all (absent, not permitted).
    bool notOpened;
};

FileBytes readRegularFile(const char* path);
