// picture_fuzz.cpp: any bytes as a picture file, through loadPicture and loadSprite and onto the screen.
#include "fuzz_support.h"
#include "shell/startup.h"

namespace {

SDL_Surface* display;

// SDL's BMP reader is not instrumented, so libFuzzer cannot see which of its
// paths a file took. Its outcomes are fed back by hand as extra counters: each
// error message, each depth, palette size and size class is a feature of its own.
__attribute__((section("__libfuzzer_extra_counters"))) uint8_t readerOutcomes[320];

unsigned bitLength(unsigned value) { return value ? 32 - __builtin_clz(value) : 0; }

void bump(unsigned index) { ++readerOutcomes[index % sizeof readerOutcomes]; }

void noteError()
{
    unsigned hash = 2166136261u;
    for (const char* c = SDL_GetError(); *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    bump(hash % 128);
}

// Only for a file the loaders accepted: their header checks keep SDL's reader from hostile ones.
void noteAcceptedFormat(const char* path)
{
    SDL_Surface* read = SDL_LoadBMP(path);
    if (!read)
        failFuzzCheck("SDL refused on a second reading a picture it read before");
    const SDL_PixelFormat* format = read->format;
    bump(128 + format->BitsPerPixel % 64);
    bump(192 + bitLength(read->w));
    bump(224 + bitLength(read->h));
    bump(256 + (format->palette ? bitLength(format->palette->ncolors) : 31));
    bump(288 + bitLength(format->Rmask ^ format->Bmask) % 32);
    SDL_FreeSurface(read);
}

// A loaded picture must be a drawable surface in the display's format; drawing
// it is what the game does next, and the first blit builds a sprite's run-length key.
void draw(SDL_Surface* picture)
{
    if (picture->w <= 0 || picture->h <= 0 || !picture->pixels)
        failFuzzCheck("a loaded picture has no pixels");
    if (picture->format->BitsPerPixel != display->format->BitsPerPixel)
        failFuzzCheck("a loaded picture is not in the display format");
    SDL_Rect where{0, 0, 0, 0};
    SDL_BlitSurface(picture, nullptr, display, &where);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    display = openDummyDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeScratchFile("picture", data, size);
    std::string why;
    const OwnedSurface plain = loadPicture(path.c_str(), why);
    const OwnedSurface sprite = loadSprite(path.c_str(), why);
    // The colour key changes no size and no verdict: both loaders read the same file.
    if (!plain != !sprite)
        failFuzzCheck("loadPicture and loadSprite disagree on a file");
    if (!plain) {
        noteError();
        return 0;
    }
    noteAcceptedFormat(path.c_str());
    if (plain->w != sprite->w || plain->h != sprite->h)
        failFuzzCheck("loadPicture and loadSprite give different sizes");
    draw(plain.get());
    draw(sprite.get());
    return 0;
}
