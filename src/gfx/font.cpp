// font.cpp: the bitmap font, turned from coverage bytes into a display-format sheet once, at load.
#include "gfx/font.h"

#include "platform/platform_window.h"
#include "sys/regular_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace {

// As long as any path Linux opens (PATH_MAX); a longer one is refused, never cut.
constexpr size_t pathCapacity = 4096;
constexpr int glyphCount = 256;

// A multiple of 256 far above any meaningful value: numbers beyond it are cut to it.
constexpr long long saturation = 1LL << 40;

// "%s/%s" of the directory and the name, or false when that path would not fit.
bool formFontPath(const char* directory, const char* name, char (&path)[pathCapacity])
{
    const int length = std::snprintf(path, sizeof path, "%s/%s", directory, name);
    return length >= 0 && static_cast<size_t>(length) < sizeof path;
}

// One of the font's files, read whole; a fault names the file and the reason in `why`.
FileBytes readFontFile(const char* directory, FontFile which, std::string& why)
{
    const char* name = fontFileNames[which];
    char path[pathCapacity];
    if (!formFontPath(directory, name, path)) {
        why = std::string(directory) + "/" + name + ": the path is too long";
        return {{}, "the path is too long", true};
    }
    FileBytes file = readRegularFile(path);
    if (!file.fault.empty())
        why = std::string(path) + ": " + file.fault;
    return file;
}

// The bytes of a file with the position of the next one to read; past the end
// every read gives 255, as the C library's EOF does in its low 8 bits.
struct ByteStream {
    const std::vector<uint8_t>& bytes;
    size_t next = 0;

    int peek() const { return next < bytes.size() ? bytes[next] : EOF; }
    uint8_t take() { return next < bytes.size() ? bytes[next++] : 0xFF; }
};

// The line of font.ini a reader has come to, counted from 1.
int lineAt(const ByteStream& ini)
{
    return 1 + static_cast<int>(std::count(ini.bytes.begin(), ini.bytes.begin() + ini.next, '\n'));
}

// "DIR/font.ini: line N: ", the start of a message about the line a reader has come to.
std::string iniLine(const char* directory, const ByteStream& ini)
{
    return std::string(directory) + "/font.ini: line " + std::to_string(lineAt(ini)) + ": ";
}

// Reads a decimal integer as "%d" does (leading space skipped, the rest ignored),
// saturating instead of overflowing so a huge number stays huge and is refused.
bool readDecimal(ByteStream& ini, long long* value)
{
    while (ini.peek() != EOF && std::isspace(ini.peek()))
        ini.take();
    const bool negative = ini.peek() == '-';
    const size_t sign = ini.next;
    if (ini.peek() == '-' || ini.peek() == '+')
        ini.take();
    if (ini.peek() == EOF || !std::isdigit(ini.peek())) {
        ini.next = sign;
        return false;
    }
    long long magnitude = 0;
    while (ini.peek() != EOF && std::isdigit(ini.peek()))
        magnitude = std::min(magnitude * 10 + (ini.take() - '0'), saturation);
    *value = negative ? -magnitude : magnitude;
    return true;
}

// The sheet side from "font.ini", or 0 when it is missing, unreadable or out of
// range; then `why` names the file, and the line for a bad number.
int32_t readSheetSide(const char* directory, uint64_t& digest, std::string& why)
{
    const FileBytes file = readFontFile(directory, FontIni, why);
    if (!file.fault.empty())
        return 0;
    digest = file.digest;
    ByteStream ini{file.bytes};
    long long side = 0;
    if (!readDecimal(ini, &side)) {
        why = iniLine(directory, ini) + "expected the sheet's side in pixels, a whole number";
        return 0;
    }
    if (side < 1 || side > maxFontSize) {
        why = iniLine(directory, ini) + "the sheet's side must be from 1 to " + std::to_string(maxFontSize) + " pixels";
        return 0;
    }
    return static_cast<int32_t>(side);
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

// A byte missing from "font.raw" reads as 255, which makes its pixel opaque.
void fillSheet(uint8_t* pixels, int32_t side, ByteStream raw, SheetColour colour)
{
    const size_t count = static_cast<size_t>(side) * static_cast<size_t>(side);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t coverage = raw.take();
        uint8_t* pixel = pixels + 4 * i;
        pixel[0] = colour.red;
        pixel[1] = colour.green;
        pixel[2] = colour.blue;
        pixel[3] = truncatedByte(coverage * static_cast<double>(colour.alphaFactor));
    }
}

bool readSheet(BitmapFont& font, const char* directory, SheetColour colour, std::string& why)
{
    const FileBytes raw = readFontFile(directory, FontRaw, why);
    if (!raw.fault.empty())
        return false;
    font.fileDigests[FontRaw] = raw.digest;
    fillSheet(font.pixels.data(), font.size, ByteStream{raw.bytes}, colour);
    return true;
}

// The buffer is only described, not copied, by the temporary surface; the
// converted sheet is what text is blitted from.
bool convertSheet(BitmapFont& font, const char* directory, std::string& why)
{
    const int side = font.size;
    const OwnedSurface sheet(SDL_CreateRGBSurfaceFrom(font.pixels.data(), side, side, 32, 4 * side, 0x000000FF,
                                                      0x0000FF00, 0x00FF0000, 0xFF000000));
    if (sheet)
        font.surface.reset(platformConvertBlended(sheet.get()));
    if (!font.surface)
        why = std::string(directory) + ": the sheet cannot be converted to the display's format: " + SDL_GetError();
    return font.surface != nullptr;
}

// Without "font.dat" every glyph advances by its cell, so text stays readable;
// but a "font.dat" that is there and cannot be read is an error like any other.
bool readWidths(BitmapFont& font, const char* directory, std::string& why)
{
    const FileBytes dat = readFontFile(directory, FontDat, why);
    const bool absent = !dat.fault.empty();
    if (absent && !dat.notOpened)
        return false;
    font.fileDigests[FontDat] = absent ? fnv1a(nullptr, 0) : dat.digest;
    ByteStream widths{dat.bytes};
    for (int32_t& width : font.widths)
        width = absent ? font.cellSize : widths.take();
    return true;
}

// A font of `side` with room for its sheet and widths; null when memory runs out.
OwnedFont newFont(int32_t side)
{
    try {
        auto font = std::make_unique<BitmapFont>();
        font->size = side;
        font->cellSize = side / 16;
        font->pixels.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
        font->widths.resize(glyphCount);
        return font;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

OwnedFont loadFont(const char* directory, float redFactor, float greenFactor, float blueFactor, float alphaFactor,
                   std::string& why)
{
    uint64_t iniDigest = 0;
    const int32_t side = readSheetSide(directory, iniDigest, why);
    if (side == 0)
        return nullptr;
    OwnedFont font = newFont(side);
    if (!font) {
        why = std::string(directory) + ": no memory for a sheet of " + std::to_string(side) + " x " +
              std::to_string(side) + " pixels";
        return nullptr;
    }
    font->fileDigests[FontIni] = iniDigest;
    const SheetColour colour{colourByte(redFactor), colourByte(greenFactor), colourByte(blueFactor), alphaFactor};
    if (!readSheet(*font, directory, colour, why) || !convertSheet(*font, directory, why) ||
        !readWidths(*font, directory, why))
        return nullptr;
    return font;
}

OwnedFont openFont(const char* directory, std::string& why) { return loadFont(directory, 1.0f, 1.0f, 1.0f, 1.0f, why); }
