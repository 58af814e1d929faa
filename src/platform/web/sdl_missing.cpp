// sdl_missing.cpp: the functions of SDL 1.2 that emscripten's SDL lacks or leaves undone, as SDL defines them.
//
// The emulation keeps every surface as a canvas of RGBA pixels (the screen
// too, whatever depth was asked) and has no SDL_DisplayFormat: here it is a
// copy in the screen's format. Its memory streams are numbers known only to
// its own loaders, and it writes no BMP: the trace tool's snaps get a stream
// of memory and a BMP writer here. SDL_Error is what SDL_OutOfMemory calls.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A stream over a buffer of fixed size, as SDL's own: it reads and writes
// within the buffer and never past it.
struct MemoryStream {
    Uint8* start;
    Uint8* at;
    Uint8* end;
};

// The stream SDL is handed, with the buffer's bounds it reads and writes within; the one record
// is made by SDL_RWFromMem and freed by its close.
struct MemoryStreamOps {
    SDL_RWops ops{};
    MemoryStream stream{};
};

MemoryStreamOps* ownerOf(SDL_RWops* context) { return static_cast<MemoryStreamOps*>(context->hidden.unknown.data1); }

MemoryStream& streamOf(SDL_RWops* context) { return ownerOf(context)->stream; }

long seekMemory(SDL_RWops* context, long offset, int whence)
{
    MemoryStream& stream = streamOf(context);
    Uint8* base = whence == RW_SEEK_SET ? stream.start : whence == RW_SEEK_CUR ? stream.at : stream.end;
    const long wanted = (base - stream.start) + offset;
    if (wanted < 0 || wanted > stream.end - stream.start)
        return -1;
    stream.at = stream.start + wanted;
    return wanted;
}

size_t moveMemory(SDL_RWops* context, void* into, const void* from, size_t size, size_t count, bool reading)
{
    MemoryStream& stream = streamOf(context);
    const size_t room = static_cast<size_t>(stream.end - stream.at);
    const size_t whole = size == 0 ? 0 : std::min(count, room / size);
    std::memcpy(reading ? into : stream.at, reading ? stream.at : from, whole * size);
    stream.at += whole * size;
    return whole;
}

size_t readMemory(SDL_RWops* context, void* into, size_t size, size_t count)
{
    return moveMemory(context, into, nullptr, size, count, true);
}

size_t writeMemory(SDL_RWops* context, const void* from, size_t size, size_t count)
{
    return moveMemory(context, nullptr, from, size, count, false);
}

int closeMemory(SDL_RWops* context)
{
    const std::unique_ptr<MemoryStreamOps> closed(ownerOf(context));
    return 0;
}

void putLittle(SDL_RWops* out, Uint32 value, int bytes)
{
    Uint8 word[4] = {Uint8(value), Uint8(value >> 8), Uint8(value >> 16), Uint8(value >> 24)};
    SDL_RWwrite(out, word, 1, bytes);
}

constexpr Uint32 bmpHeaderBytes = 14 + 40;
// Rows of the widest picture written: far wider than the game's window.
constexpr size_t maxBmpRowBytes = 3 * 4096;

} // namespace

extern "C" SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface)
{
    return SDL_ConvertSurface(surface, SDL_GetVideoSurface()->format, 0);
}

// What SDL_OutOfMemory reports; the emulation keeps only messages set by SDL_SetError.
extern "C" void SDL_Error(SDL_errorcode code)
{
    SDL_SetError(code == SDL_ENOMEM ? "Out of memory" : "SDL error %d", static_cast<int>(code));
}

extern "C" SDL_RWops* SDL_RWFromMem(void* memory, int size)
{
    Uint8* start = static_cast<Uint8*>(memory);
    auto owned = std::make_unique<MemoryStreamOps>();
    owned->ops.seek = seekMemory;
    owned->ops.read = readMemory;
    owned->ops.write = writeMemory;
    owned->ops.close = closeMemory;
    owned->ops.hidden.unknown.data1 = owned.get();
    owned->stream = {start, start, start + size};
    // SDL_RWclose hands the record back to closeMemory, which frees it.
    return &owned.release()->ops;
}

// A 24-bit BMP, bottom row first, each row padded to four bytes: what SDL 1.2
// writes of a surface that has no palette.
extern "C" int SDL_SaveBMP_RW(SDL_Surface* surface, SDL_RWops* out, int freeOut)
{
    Uint8 row[maxBmpRowBytes] = {};
    const Uint32 rowBytes = (surface->w * 3 + 3) / 4 * 4;
    if (rowBytes > sizeof row) {
        SDL_SetError("A picture %d pixels wide is wider than a BMP written here", surface->w);
        return -1;
    }
    const Uint32 pixelBytes = rowBytes * surface->h;
    SDL_RWwrite(out, "BM", 1, 2);
    putLittle(out, bmpHeaderBytes + pixelBytes, 4);
    putLittle(out, 0, 4);
    putLittle(out, bmpHeaderBytes, 4);
    putLittle(out, 40, 4);
    putLittle(out, surface->w, 4);
    putLittle(out, surface->h, 4);
    putLittle(out, 1, 2);
    putLittle(out, 24, 2);
    for (int field = 0; field < 6; ++field)
        putLittle(out, field == 1 ? pixelBytes : 0, 4);
    SDL_LockSurface(surface);
    bool whole = true;
    for (int y = surface->h - 1; y >= 0; --y) {
        const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, pixel += 4) {
            row[3 * x] = pixel[2];
            row[3 * x + 1] = pixel[1];
            row[3 * x + 2] = pixel[0];
        }
        whole = whole && SDL_RWwrite(out, row, rowBytes, 1) == 1;
    }
    SDL_UnlockSurface(surface);
    if (freeOut)
        SDL_RWclose(out);
    if (!whole)
        SDL_SetError("Error writing to datastream");
    return whole ? 0 : -1;
}
