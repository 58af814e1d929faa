// font.cpp: the bitmap font, turned from coverage bytes into a display-format sheet once, at load.
#include "gfx/font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// As long as any path Linux opens (PATH_MAX); a longer one is refused, never cut.
constexpr size_t pathCapacity = 4096;
constexpr int glyphCount = 256;

// A multiple of 256 far above any meaningful value: numbers beyond it are cut to it.
constexpr long long saturation = 1LL << 40;

FILE* openFontFile(const char* directory, const char* name)
{
    char path[pathCapacity];
    const int length = std::snprintf(path, sizeof path, "%s/%s", directory, name);
    if (length < 0 || static_cast<size_t>(length) >= sizeof path)
        return nullptr;
    return std::fopen(path, "rb");
}

// Reads a decimal integer as "%d" does (leading space skipped, the rest ignored),
// saturating instead of overflowing so a huge number stays huge and is refused.
bool readDecimal(FILE* file, long long* value)
{
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c))
        c = std::fgetc(file);
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = std::fgetc(file);
    if (c == EOF || !std::isdigit(c))
        return false;
    long long magnitude = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(file))
        magnitude = std::min(magnitude * 10 + (c - '0'), saturation);
    *value = negative ? -magnitude : magnitude;
    return true;
}

// The sheet side from "font.ini", or 0 when it is missing, unreadable or out of range.
int32_t readSheetSide(const char* directory)
{
    FILE* ini = openFontFile(directory, "font.ini");
    if (!ini)
        return 0;
    long long side = 0;
    const bool read = readDecimal(ini, &side);
    std::fclose(ini);
    return read && side > 0 && side <= maxFontSize ? static_cast<int32_t>(side) : 0;
}

// trunc(value) mod 256, defined for every input. Clamping to +-2^40 changes no
// result: a float that large, or a byte times it, is already a multiple of 256.
// NaN counts as 0.
uint8_t truncatedByte(double value)
{
    if (std::isnan(value))
        return 0;
    const double limit = static_cast<double>(saturation);
    return static_cast<uint8_t>(static_cast<long long>(std::clamp(value, -limit, limit)));
}

uint8_t colourByte(float factor) { return static_cast<uint8_t>(255 * truncatedByte(factor)); }

struct SheetColour {
    uint8_t red, green, blue;
    float alphaFactor;
};

// A missing byte of "font.raw" reads as EOF, whose low 8 bits make it opaque.
void fillSheet(uint8_t* pixels, int32_t side, FILE* raw, SheetColour colour)
{
    const size_t count = static_cast<size_t>(side) * static_cast<size_t>(side);
    for (size_t i = 0; i < count; ++i) {
        const int coverage = std::fgetc(raw) & 0xFF;
        uint8_t* pixel = pixels + 4 * i;
        pixel[0] = colour.red;
        pixel[1] = colour.green;
        pixel[2] = colour.blue;
        pixel[3] = truncatedByte(coverage * static_cast<double>(colour.alphaFactor));
    }
}

bool readSheet(BitmapFont* font, const char* directory, SheetColour colour)
{
    FILE* raw = openFontFile(directory, "font.raw");
    if (!raw)
        return false;
    fillSheet(font->pixels, font->size, raw, colour);
    std::fclose(raw);
    return true;
}

// The buffer is only described, not copied, by the temporary surface; the
// converted sheet is what text is blitted from.
bool convertSheet(BitmapFont* font)
{
    const int side = font->size;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceFrom(font->pixels, side, side, 32, 4 * side, 0x000000FF, 0x0000FF00,
                                                  0x00FF0000, 0xFF000000);
    if (!sheet)
        return false;
    font->surface = SDL_DisplayFormatAlpha(sheet);
    SDL_FreeSurface(sheet);
    return font->surface != nullptr;
}

// Without "font.dat" every glyph advances by its cell, so text stays readable.
bool readWidths(BitmapFont* font, const char* directory)
{
    font->widths = static_cast<int32_t*>(std::malloc(glyphCount * sizeof(int32_t)));
    if (!font->widths)
        return false;
    FILE* dat = openFontFile(directory, "font.dat");
    for (int k = 0; k < glyphCount; ++k)
        font->widths[k] = dat ? std::fgetc(dat) & 0xFF : font->cellSize;
    if (dat)
        std::fclose(dat);
    return true;
}

BitmapFont* newFont(int32_t side)
{
    auto* font = static_cast<BitmapFont*>(std::calloc(1, sizeof(BitmapFont)));
    if (!font)
        return nullptr;
    font->size = side;
    font->cellSize = side / 16;
    font->pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(side) * static_cast<size_t>(side) * 4));
    if (!font->pixels) {
        freeFont(font);
        return nullptr;
    }
    return font;
}

} // namespace

BitmapFont* loadFont(const char* directory, float redFactor, float greenFactor, float blueFactor, float alphaFactor)
{
    const int32_t side = readSheetSide(directory);
    if (side == 0)
        return nullptr;
    BitmapFont* font = newFont(side);
    if (!font)
        return nullptr;
    const SheetColour colour{colourByte(redFactor), colourByte(greenFactor), colourByte(blueFactor), alphaFactor};
    if (!readSheet(font, directory, colour) || !convertSheet(font) || !readWidths(font, directory)) {
        freeFont(font);
        return nullptr;
    }
    return font;
}

BitmapFont* openFont(const char* directory) { return loadFont(directory, 1.0f, 1.0f, 1.0f, 1.0f); }

void freeFont(BitmapFont* font)
{
    if (!font)
        return;
    std::free(font->widths);
    std::free(font->pixels);
    if (font->surface)
        SDL_FreeSurface(font->surface);
    std::free(font);
}
