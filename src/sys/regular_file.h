// regular_file.h: a regular file read whole into memory, or opened to be written by one process alone.
//
// Opening a named pipe for reading waits for a writer, and a directory, a
// device or a socket holds no picture. readRegularFile refuses anything that
// is not a regular file before opening it, opens without blocking, checks
// again on the open file (it may have been swapped meanwhile) and reads it to
// its end in one pass, so that a check and the loader after it see the same
// bytes. Files beyond maxRegularFileBytes are refused unread, and one there is not the
// memory to hold is a fault like any other, never an exception.
// The bytes read are digested in memory, so nothing reads a file twice to name it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Far more than any asset: a 4096 x 4096 font sheet is 16 MiB.
constexpr size_t maxRegularFileBytes = size_t{256} << 20;

uint64_t fnv1a(const uint8_t* bytes, size_t size);

struct FileBytes {
    // The file's contents, whole, when fault is empty.
    std::vector<uint8_t> bytes;
    // Empty when the whole file was read; otherwise why not, such as
    // "No such file or directory" or "not a regular file (a named pipe)".
    std::string fault;
    // The fault is that no file could be opened there at all (absent, not permitted).
    bool notOpened;
    // The FNV-1a digest (64 bits) of the bytes, so what a program was made from can be named cheaply.
    uint64_t digest = 0;
};

FileBytes readRegularFile(const char* path);

// A regular file, new or existing, opened to be written by this process alone.
//
// Nothing but a regular file is opened (a pipe's reader could stall every write, a device
// act on being opened), and never with a wait: the mode is checked before and after an
// open without blocking. The file is then locked (flock, exclusive) and only once the lock
// is held emptied, so a file another process writes under its lock is left as it was.
// Returns the descriptor, or -1 and `why` says why: fileInUseFault for a lock held
// elsewhere, else as readRegularFile says it.
inline constexpr char fileInUseFault[] = "another process is writing to it";
int openRegularFileToWrite(const char* path, std::string& why);
