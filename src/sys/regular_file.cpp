// regular_file.cpp: a regular file read whole, never blocking on a pipe or opening a device.
#include "sys/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* tooLargeFault = "the file is larger than 256 MiB, far more than any asset";
constexpr const char* outOfMemoryFault = "out of memory to read it";

// Why a file of this mode is refused.
const char* notRegularFault(mode_t mode)
{
    if (S_ISDIR(mode))
        return "not a regular file (a directory)";
    if (S_ISFIFO(mode))
        return "not a regular file (a named pipe)";
    if (S_ISCHR(mode))
        return "not a regular file (a character device)";
    if (S_ISBLK(mode))
        return "not a regular file (a block device)";
    if (S_ISSOCK(mode))
        return "not a regular file (a socket)";
    return "not a regular file";
}

// Reads to the end rather than to the size fstat gave: files of /proc say 0.
const char* readToEnd(int descriptor, std::vector<uint8_t>* bytes)
{
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = read(descriptor, chunk, sizeof chunk);
        if (count == 0)
            return nullptr;
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::strerror(errno);
        if (bytes->size() + static_cast<size_t>(count) > maxRegularFileBytes)
            return tooLargeFault;
        bytes->insert(bytes->end(), chunk, chunk + count);
    }
}

// O_NONBLOCK keeps open from waiting for a pipe's writer should one be
// swapped in after the first check; for a regular file it changes nothing.
const char* readOpenFile(int descriptor, std::vector<uint8_t>* bytes)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return notRegularFault(status.st_mode);
    if (static_cast<uintmax_t>(status.st_size) > maxRegularFileBytes)
        return tooLargeFault;
    // A valid picture may be larger than the memory left to the process (`ulimit -v`): said like any fault.
    try {
        bytes->reserve(static_cast<size_t>(status.st_size));
        return readToEnd(descriptor, bytes);
    } catch (const std::bad_alloc&) {
        return outOfMemoryFault;
    }
}

FileBytes notOpened(int error) { return {{}, std::strerror(error), true}; }

// The reason an opened file cannot be written alone, or null when it can.
const char* writeFault(int descriptor)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return notRegularFault(status.st_mode);
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? fileInUseFault : std::strerror(errno);
    if (ftruncate(descriptor, 0) != 0)
        return std::strerror(errno);
    return nullptr;
}

} // namespace

FileBytes readRegularFile(const char* path)
{
    struct stat status {};
    // Checked before opening too: opening some devices already acts (a tape rewinds, a watchdog arms).
    if (stat(path, &status) != 0)
        return notOpened(errno);
    if (!S_ISREG(status.st_mode))
        return {{}, notRegularFault(status.st_mode), false};
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return notOpened(errno);
    FileBytes file{};
    if (const char* fault = readOpenFile(descriptor, &file.bytes))
        file.fault = fault;
    close(descriptor);
    file.digest = fnv1a(file.bytes.data(), file.bytes.size());
    return file;
}

uint64_t fnv1a(const uint8_t* bytes, size_t size)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3;
    return hash;
}

int openRegularFileToWrite(const char* path, std::string& why)
{
    struct stat status {};
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
        why = notRegularFault(status.st_mode);
        return -1;
    }
    // Without a reader, a named pipe swapped in meanwhile fails this open (ENXIO) instead of waiting.
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return -1;
    }
    const char* fault = writeFault(descriptor);
    if (!fault)
        return descriptor;
    why = fault;
    close(descriptor);
    return -1;
}
