// bmp_check.cpp: a BMP file's header, checked against its length before SDL reads it.
#include "shell/bmp_check.h"

#include <algorithm>
#include <cstring>

namespace {

// The fields of a BMP header that SDL's reader trusts without checking, and the file's real length.
struct BmpHeader {
    int64_t fileLength;
    int64_t pixelOffset;
    uint32_t infoSize;
    int64_t width, height;
    int bitsPerPixel;
    uint32_t compression;
};

// Plain rows and rows with colour masks, the only kinds SDL 1.2 reads.
constexpr uint32_t uncompressedRows = 0;
constexpr uint32_t maskedRows = 3;
constexpr uint32_t os2InfoSize = 12;
constexpr int fileHeaderSize = 14;

uint32_t littleEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// An OS/2 header has 16-bit sizes; the Windows ones have signed 32-bit sizes.
// Bytes past the end of the file are zero.
void decodeBmpHeader(const unsigned char* bytes, BmpHeader* header)
{
    header->pixelOffset = littleEndian(bytes + 10, 4);
    header->infoSize = littleEndian(bytes + 14, 4);
    if (header->infoSize == os2InfoSize) {
        header->width = littleEndian(bytes + 18, 2);
        header->height = littleEndian(bytes + 20, 2);
        header->bitsPerPixel = static_cast<int>(littleEndian(bytes + 24, 2));
    } else {
        header->width = static_cast<int32_t>(littleEndian(bytes + 18, 4));
        header->height = static_cast<int32_t>(littleEndian(bytes + 22, 4));
        header->bitsPerPixel = static_cast<int>(littleEndian(bytes + 28, 2));
        header->compression = littleEndian(bytes + 30, 4);
    }
}

// SDL reads the whole info header it knows (12 or 40 bytes), then three colour
// masks for 16 and 32 bits when they are declared or the pixels do not follow
// the header at once (an OS/2 header counts as plain rows).
int64_t headerBytesRead(const BmpHeader& header)
{
    const bool masked = header.compression == maskedRows || (header.compression == uncompressedRows &&
                                                             header.pixelOffset != fileHeaderSize + header.infoSize);
    const bool readsMasks = (header.bitsPerPixel == 16 || header.bitsPerPixel == 32) && masked;
    return fileHeaderSize + (header.infoSize == os2InfoSize ? 12 : 40) + (readsMasks ? 12 : 0);
}

// Whether the file holds the bytes SDL reads for the pixels: rows padded to
// whole 32-bit words, but for fewer than 8 bits a pixel it reads the padding of
// the last row without checking. A negative height means the rows run top
// down. Divided rather than multiplied: the sizes can reach 2^31 each.
bool holdsPixelRows(const BmpHeader& header)
{
    const int64_t available = header.fileLength - header.pixelOffset;
    const int64_t rowBytes = (header.width * header.bitsPerPixel + 31) / 32 * 4;
    const int64_t lastRowBytes = header.bitsPerPixel < 8 ? (header.width * header.bitsPerPixel + 7) / 8 : rowBytes;
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    return available >= lastRowBytes && rows - 1 <= (available - lastRowBytes) / rowBytes;
}

bool isReadableDepth(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

} // namespace

// SDL trusts a BMP header. SDL 1.2 reads a header cut short as whatever its
// stack held (valgrind: uninitialised values); a depth it has no pixel format
// for (a fuzzed file said 769) makes the conversion read through a null
// pointer; and it allocates the claimed size before reading a row, so a
// 31-byte file claiming 12544 x 65455 pixels asked for gigabytes, or through an
// overflow for 16 EiB. sdl12-compat allocated 128 GiB for a 260-byte file
// claiming compressed rows, which SDL 1.2 refuses anyway. Such files are
// refused here, before SDL reads them.
const char* bmpHeaderFault(const uint8_t* file, size_t length)
{
    // SDL 1.2 and sdl12-compat word a missing magic differently; this says it alike for both.
    if (length < 2 || file[0] != 'B' || file[1] != 'M')
        return "not a BMP picture (it does not begin with \"BM\")";
    unsigned char bytes[34] = {};
    std::memcpy(bytes, file, std::min(length, sizeof bytes));
    BmpHeader header{};
    header.fileLength = static_cast<int64_t>(length);
    decodeBmpHeader(bytes, &header);
    if (header.fileLength < headerBytesRead(header))
        return "the file is shorter than its header";
    if (!isReadableDepth(header.bitsPerPixel))
        return "the picture's bit depth is not 1, 4, 8, 16, 24 or 32";
    if (header.compression != uncompressedRows && header.compression != maskedRows)
        return "the picture is compressed; only plain and bit-field rows are read";
    // SDL refuses a picture without a positive width and a height itself.
    if (header.width <= 0 || header.height == 0)
        return nullptr;
    if (!holdsPixelRows(header))
        return "the file is shorter than the picture its header describes";
    return nullptr;
}
