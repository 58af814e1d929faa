// fuzz_support.cpp: the dummy display and the scratch directory of a fuzzing process.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Each file name a target writes must be listed here: rmdir removes only an empty directory, so an
// unlisted file would leave it behind.
constexpr const char* scratchNames[] = {"picture", "font.ini", "font.raw", "font.dat"};

// A plain array, not a std::string: it must outlive the exit handler that removes the directory.
char scratchPath[4096];

void removeScratchDirectory()
{
    for (const char* name : scratchNames)
        removeScratchFile(name);
    rmdir(scratchPath);
}

void makeScratchDirectory()
{
    const char* base = std::getenv("TMPDIR");
    const int length =
        std::snprintf(scratchPath, sizeof scratchPath, "%s/tarvolo-fuzz-XXXXXX", base && *base ? base : "/tmp");
    // A length that reaches the buffer size means the path was cut. mkdtemp replaces the X's in
    // place, so scratchPath then holds the real name.
    if (length < 0 || static_cast<size_t>(length) >= sizeof scratchPath || !mkdtemp(scratchPath))
        failFuzzCheck("cannot make a scratch directory");
    std::atexit(removeScratchDirectory);
}

} // namespace

SDL_Surface* openDummyDisplay()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        failFuzzCheck(SDL_GetError());
    SDL_Surface* screen = SDL_SetVideoMode(600, 670, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen)
        failFuzzCheck(SDL_GetError());
    return screen;
}

const char* scratchDirectory()
{
    if (!scratchPath[0])
        makeScratchDirectory();
    return scratchPath;
}

std::string writeScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = std::string(scratchDirectory()) + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    // fclose is checked too, because buffered bytes may reach the disk only then. With size 0
    // fwrite returns 0, which matches, and an empty file is left.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        failFuzzCheck("cannot write a scratch file");
    return path;
}

void removeScratchFile(const char* name) { unlink((std::string(scratchDirectory()) + "/" + name).c_str()); }

void failFuzzCheck(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // abort skips the exit handlers, so the scratch directory stays with the files of the failing
    // input.
    std::abort();
}
