// image_files.cpp: BMP and PNG writers for the asset generator.
#include "image_files.h"

#include "byte_output.h"
#include "palette.h"

#include <zlib.h>

#include <cstdio>

namespace {

// Encodes canvases and sprite pixels as BMP, PNG and SVG, building each file whole in memory
// before writing it out in one go. Both BMP forms share the header and row padding code; the keyed
// form first reduces the opaque colours to a palette and then maps each pixel to its nearest
// entry. PNG data passes from scanlines through zlib into checksummed chunks. The SVG helpers only
// format text, and the caller joins the elements.
constexpr uint32_t bmpHeaderSize = 14 + 40;
constexpr size_t paletteEntries = 256;
// Magenta: far from every colour the sprites use, also once the game has
// converted both to its 16-bit display format.
constexpr PaletteColour keyColour{255, 0, 255};

// BMP rows must fill whole groups of four bytes, so the length is rounded up: 5 pixels of 3 bytes
// need 15 and take 16.
int rowStride(int width, int bytesPerPixel) { return (width * bytesPerPixel + 3) / 4 * 4; }

void appendBmpHeaders(Bytes& bytes, int width, int height, int bitsPerPixel, uint32_t paletteSize)
{
    // Each palette entry takes four bytes. A keyed picture of 360 x 72 has its pixels at 54 + 1024
    // = 1078 and a file size of 1078 + 25920 = 26998.
    uint32_t pixelOffset = bmpHeaderSize + paletteSize * 4;
    uint32_t imageSize = static_cast<uint32_t>(rowStride(width, bitsPerPixel / 8) * height);
    appendText(bytes, "BM");
    appendU32(bytes, pixelOffset + imageSize);
    appendU32(bytes, 0);
    appendU32(bytes, pixelOffset);
    appendU32(bytes, 40);
    appendU32(bytes, static_cast<uint32_t>(width));
    appendU32(bytes, static_cast<uint32_t>(height)); // positive: rows stored bottom to top
    appendU16(bytes, 1);
    appendU16(bytes, static_cast<uint32_t>(bitsPerPixel));
    appendU32(bytes, 0); // no compression
    appendU32(bytes, imageSize);
    appendU32(bytes, 2835); // 72 dots per inch
    appendU32(bytes, 2835);
    appendU32(bytes, paletteSize);
    appendU32(bytes, 0);
}

void padRow(Bytes& bytes, int written, int stride)
{
    for (int i = written; i < stride; ++i)
        bytes.push_back(0);
}

// 565 is the game's display format: a figure colour that lands on the key's
// 565 value would turn transparent after conversion.
uint32_t displayValue(const PaletteColour& c)
{
    // Keeps the top 5, 6 and 5 bits. The key gives 63519, and so does (250, 3, 249), although the
    // two differ in 8 bits.
    return (uint32_t{c.red} >> 3 << 11) | (uint32_t{c.green} >> 2 << 5) | (uint32_t{c.blue} >> 3);
}

std::vector<PaletteColour> figurePalette(const std::vector<SpritePixel>& pixels)
{
    std::vector<PaletteColour> colours;
    for (const SpritePixel& p : pixels) {
        if (p.opaque)
            colours.push_back({p.red, p.green, p.blue});
    }
    // One entry fewer than the file holds, because index 0 belongs to the key.
    std::vector<PaletteColour> palette = reducePalette(colours, paletteEntries - 1);
    // The check runs on the reduced palette, not on the input, because averaging can produce
    // colours that no pixel had and these are what the file stores.
    for (const PaletteColour& c : palette) {
        if (displayValue(c) == displayValue(keyColour))
            fail("a sprite colour matches the transparent key");
    }
    return palette;
}

void appendPalette(Bytes& bytes, const std::vector<PaletteColour>& figure)
{
    std::vector<PaletteColour> entries{keyColour};
    entries.insert(entries.end(), figure.begin(), figure.end());
    // The header announces 256 entries, so unused ones are filled with black to keep the pixel
    // data at the promised offset.
    entries.resize(paletteEntries, PaletteColour{0, 0, 0});
    for (const PaletteColour& c : entries) {
        // BMP stores palette entries as blue, green, red and a reserved zero.
        bytes.insert(bytes.end(), {c.blue, c.green, c.red, 0});
    }
}

uint8_t paletteIndex(const std::vector<PaletteColour>& figure, const SpritePixel& p)
{
    if (!p.opaque)
        return 0;
    // Shifts past the key at index 0. The figure palette has at most 255 entries, so the largest
    // result is 1 + 254 = 255 and still fits a byte.
    return static_cast<uint8_t>(1 + nearestEntry(figure, {p.red, p.green, p.blue}));
}

// PNG wants the most significant byte first, so the shifts run 24, 16, 8, 0.
void appendBigU32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (24 - 8 * i)));
}

void appendPngChunk(Bytes& png, const char* type, const Bytes& data)
{
    appendBigU32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length has been appended.
    size_t typeAt = png.size();
    appendText(png, type);
    png.insert(png.end(), data.begin(), data.end());
    uLong crc = crc32(0L, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt));
    appendBigU32(png, static_cast<uint32_t>(crc));
}

Bytes pngScanlines(const Canvas& canvas)
{
    Bytes raw;
    for (int y = 0; y < canvas.height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < canvas.width; ++x) {
            // PNG holds colours not multiplied by alpha, while the canvas holds them
            // premultiplied; written as they are, soft edges would look too dark.
            Colour c = straightColour(pixelAt(canvas, x, y));
            raw.insert(raw.end(), {toByte(c.red), toByte(c.green), toByte(c.blue), toByte(c.alpha)});
        }
    }
    return raw;
}

Bytes deflated(const Bytes& raw)
{
    // Room for the worst case, as compress2 fails when the output does not fit. It then replaces
    // size with the length actually used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        fail("zlib could not compress the icon");
    }
    // Cuts off the unused tail, which would otherwise end up inside the PNG chunk.
    packed.resize(size);
    return packed;
}

} // namespace

void writeOpaqueBmp(const std::string& path, const Canvas& canvas)
{
    Bytes bytes;
    appendBmpHeaders(bytes, canvas.width, canvas.height, 24, 0);
    int stride = rowStride(canvas.width, 3);
    // From the last row to the first, to match the positive height in the header.
    for (int y = canvas.height - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.width; ++x) {
            const Colour& c = pixelAt(canvas, x, y); // premultiplied: shown over black
            bytes.insert(bytes.end(), {toByte(c.blue), toByte(c.green), toByte(c.red)});
        }
        padRow(bytes, canvas.width * 3, stride);
    }
    writeFileBytes(path, bytes);
}

void writeKeyedBmp(const std::string& path, const std::vector<SpritePixel>& pixels, int width, int height)
{
    // Testing for an empty list first keeps pixels[0] from being read when there is none.
    if (pixels.empty() || pixels[0].opaque)
        fail(path + ": the top-left pixel must be transparent");
    std::vector<PaletteColour> figure = figurePalette(pixels);
    Bytes bytes;
    appendBmpHeaders(bytes, width, height, 8, paletteEntries);
    appendPalette(bytes, figure);
    int stride = rowStride(width, 1);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            bytes.push_back(paletteIndex(figure, pixels[y * width + x]));
        padRow(bytes, width, stride);
    }
    writeFileBytes(path, bytes);
}

void writeKeyedBmp(const std::string& path, const Canvas& canvas)
{
    writeKeyedBmp(path, spritePixels(canvas), canvas.width, canvas.height);
}

void writePng(const std::string& path, const Canvas& canvas)
{
    Bytes header;
    appendBigU32(header, static_cast<uint32_t>(canvas.width));
    appendBigU32(header, static_cast<uint32_t>(canvas.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no interlace
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", deflated(pngScanlines(canvas)));
    appendPngChunk(png, "IEND", {});
    writeFileBytes(path, png);
}

// Prints three decimals and then trims: 2.500 becomes 2.5, and 64.000 becomes "64." and then 64.
// The decimal point stops the trimming, so the zeros of 100 survive. A tiny negative such as
// -0.0001 shrinks to "-0" and is returned as "0".
std::string svgNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string number = text;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

std::string svgPaint(const char* attribute, const Colour& colour)
{
    // Exactly "#", six hex digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", toByte(colour.red), toByte(colour.green), toByte(colour.blue));
    std::string paint = std::string(attribute) + "=\"" + hex + "\"";
    if (colour.alpha < 1)
        paint += " " + std::string(attribute) + "-opacity=\"" + svgNumber(colour.alpha) + "\"";
    return paint;
}

void writeSvg(const std::string& path, int side, const std::string& elements)
{
    std::string size = std::to_string(side);
    Bytes bytes;
    appendText(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                          size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n" + elements +
                          "</svg>\n");
    writeFileBytes(path, bytes);
}
