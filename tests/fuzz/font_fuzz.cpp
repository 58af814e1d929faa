// font_fuzz.cpp: any bytes split into a font directory's three files, then loadFont, and the font freed.
//
// Input: byte 0 says which files exist (bit 0 font.ini, bit 1 font.raw, bit 2
// font.dat); byte 1 is the length of font.ini, bytes 2-3 (little-endian) that of
// font.dat; bytes 4-19 are the four factors as floats. Then come font.ini,
// font.dat, and the rest is font.raw. Missing bytes make the files shorter.
#include "fuzz_support.h"
#include "gfx/font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t headerSize = 20;

// Sheets this large take a tenth of a second each to fill and convert, which
// would starve the search; the font tests and the start-up table try the big sides.
constexpr long long largestFuzzedSide = 512;

struct ByteReader {
    const uint8_t* data;
    size_t size;

    // The next LENGTH bytes, or as many as are left.
    const uint8_t* take(size_t length, size_t* taken)
    {
        *taken = std::min(length, size);
        const uint8_t* start = data;
        data += *taken;
        size -= *taken;
        return start;
    }
};

// font.ini with the number "%d" reads: strtoll skips the same space and stops at the same byte.
long long sideWritten(const uint8_t* ini, size_t length)
{
    const std::string text(reinterpret_cast<const char*>(ini), length);
    char* end = nullptr;
    const long long side = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : side;
}

void placeFile(bool present, const char* name, const uint8_t* data, size_t size)
{
    if (present)
        writeScratchFile(name, data, size);
    else
        removeScratchFile(name);
}

// What font.h promises of a loaded font, and that it loads exactly when it should.
void checkFont(const BitmapFont* font, bool shouldLoad, long long side)
{
    if (!font != !shouldLoad)
        failFuzzCheck(shouldLoad ? "a readable font was refused" : "a font without a valid sheet loaded");
    if (!font)
        return;
    if (font->size != side || font->cellSize != side / 16 ||
        font->pixels.size() != static_cast<size_t>(side * side * 4) || font->widths.size() != 256)
        failFuzzCheck("the font record does not match font.ini");
    if (!font->surface || font->surface->w != side || font->surface->h != side)
        failFuzzCheck("the font sheet is not N x N");
    for (int k = 0; k < 256; ++k)
        if (font->widths[k] < 0 || font->widths[k] > 255)
            failFuzzCheck("a glyph width is outside 0..255");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    openDummyDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < headerSize)
        return 0;
    ByteReader input{data + headerSize, size - headerSize};
    const uint8_t present = data[0];
    float factors[4];
    std::memcpy(factors, data + 4, sizeof factors);
    size_t iniSize = 0, datSize = 0;
    const uint8_t* ini = input.take(data[1], &iniSize);
    const uint8_t* dat = input.take(data[2] | data[3] << 8, &datSize);
    const long long side = sideWritten(ini, iniSize);
    if ((present & 1) && side > largestFuzzedSide)
        return -1;
    placeFile(present & 1, "font.ini", ini, iniSize);
    placeFile(present & 2, "font.raw", input.data, input.size);
    placeFile(present & 4, "font.dat", dat, datSize);
    std::string why;
    const OwnedFont font = loadFont(scratchDirectory(), factors[0], factors[1], factors[2], factors[3], why);
    checkFont(font.get(), (present & 3) == 3 && side > 0, side);
    return 0;
}
