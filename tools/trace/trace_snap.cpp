// trace_snap.cpp: a BMP made by SDL in memory, then put on disk through a file of its own.
#include "trace/trace_snap.h"

#include "replay/script.h"
#include "sys/write_all.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Tries at new names for the file being written, in case another run left one of the same name.
constexpr int namingAttempts = 100;
// A name is shown with its middle cut to this many bytes, so that its end and the reason after it
// fit any message: two names and a reason stay well within the script's message size.
constexpr size_t shownNameLimit = 160;
// The largest file headers and palette a BMP has, before its rows.
constexpr size_t bmpHeadRoom = 4096;

// No BMP of the screen is larger: four bytes a pixel, each row padded by at most four.
size_t bmpCapacity(const SDL_Surface* screen)
{
    return bmpHeadRoom + static_cast<size_t>(screen->h) * (static_cast<size_t>(screen->w) * 4 + 4);
}

uint32_t declaredFileSize(const std::vector<unsigned char>& bytes)
{
    return bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
}

// SDL's own BMP writer, pointed at memory: what it writes there is exactly what it writes to a
// file, and a short write on disk cannot stop it half way. Null, or why it failed.
const char* encodeBmp(SDL_Surface* screen, std::vector<unsigned char>& bytes)
{
    bytes.resize(bmpCapacity(screen));
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory)
        return SDL_GetError();
    const bool saved = SDL_SaveBMP_RW(screen, memory, 0) == 0;
    const long size = SDL_RWtell(memory);
    SDL_RWclose(memory);
    if (!saved)
        return SDL_GetError();
    if (size < 6 || static_cast<size_t>(size) >= bytes.size())
        return "the picture does not fit its buffer";
    bytes.resize(static_cast<size_t>(size));
    return declaredFileSize(bytes) == bytes.size() ? nullptr : "the picture came out incomplete";
}

// `name` as it is shown: whole, or its start and its end around "...", at most shownNameLimit bytes.
std::string shownName(const std::string& name)
{
    if (name.size() <= shownNameLimit)
        return name;
    const size_t kept = shownNameLimit - 3;
    return name.substr(0, kept / 2) + "..." + name.substr(name.size() - (kept - kept / 2));
}

bool sameFile(const struct stat& file, int fd)
{
    struct stat open {};
    return fstat(fd, &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino;
}

// Why `path` may not be replaced, or null if it may: nothing of that name yet, or a regular
// file that could have been written over and is not where the tool's own output goes.
const char* unfitTarget(const char* path)
{
    struct stat status {};
    if (stat(path, &status) != 0)
        return nullptr;
    if (sameFile(status, STDOUT_FILENO))
        return "it is the standard output of tarvolo-trace";
    if (sameFile(status, STDERR_FILENO))
        return "it is the standard error of tarvolo-trace";
    if (S_ISDIR(status.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (access(path, W_OK) != 0)
        return std::strerror(errno);
    return nullptr;
}

// Where the picture goes: the file a symbolic link points to, or the name itself. Null, or why
// a link cannot be followed.
const char* resolveLink(const char* path, std::string& target)
{
    struct stat status {};
    target = path;
    if (lstat(path, &status) != 0 || !S_ISLNK(status.st_mode))
        return nullptr;
    char resolved[PATH_MAX];
    if (!realpath(path, resolved))
        return std::strerror(errno);
    target = resolved;
    return nullptr;
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A file of its own beside `target`, opened for writing; -1 and errno set if none could be made.
int createBeside(const std::string& target, std::string& name)
{
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        name =
            directoryOf(target) + ".tarvolo-trace-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A file replaced keeps its permissions, as it would if it were written over.
void keepModeOf(const std::string& target, int fd)
{
    struct stat status {};
    if (stat(target.c_str(), &status) == 0)
        fchmod(fd, status.st_mode & 07777);
}

std::string failedStep(const char* step, const std::string& name, int error, const char* after = "")
{
    return std::string(step) + " " + shownName(name) + after + ": " + std::strerror(error);
}

// Empty, or which step failed and why; a file it made is removed again on failure.
std::string writeInPlace(const std::string& target, const std::vector<unsigned char>& bytes)
{
    std::string name;
    const int fd = createBeside(target, name);
    if (fd < 0)
        return failedStep("cannot create the temporary file", name, errno);
    keepModeOf(target, fd);
    int error = writeAll(fd, bytes.data(), bytes.size());
    if (close(fd) != 0 && error == 0)
        error = errno;
    std::string reason = error != 0 ? failedStep("cannot write the temporary file", name, error) : "";
    if (error == 0 && rename(name.c_str(), target.c_str()) != 0)
        reason = failedStep("cannot rename the temporary file", name, errno, " onto it");
    if (!reason.empty())
        unlink(name.c_str());
    return reason;
}

bool refuse(const char* path, const std::string& reason, std::string& why)
{
    why = scriptMessage("cannot save %s: %s", shownName(path).c_str(), reason.c_str());
    return false;
}

} // namespace

bool saveSnapshot(SDL_Surface* screen, const char* path, std::string& why)
{
    if (const char* reason = unfitTarget(path))
        return refuse(path, reason, why);
    std::string target;
    if (const char* reason = resolveLink(path, target))
        return refuse(path, reason, why);
    std::vector<unsigned char> bytes;
    if (const char* reason = encodeBmp(screen, bytes))
        return refuse(path, reason, why);
    if (const std::string reason = writeInPlace(target, bytes); !reason.empty())
        return refuse(path, reason, why);
    return true;
}
