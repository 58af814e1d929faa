// font.h: the game's bitmap font, read from a directory of three files.
//
// "font.ini" holds the sheet's side N, "font.raw" N x N coverage bytes,
// "font.dat" 256 advance widths. The sheet is a 16 x 16 grid of cells of side
// N / 16; each glyph is centred in its cell by its width. loadFont must run
// after the video mode is set; it returns null, having freed everything, when
// "font.ini" or "font.raw" cannot be read, N is not 1..maxFontSize, "font.dat"
// is not a regular file or fails to read, or memory or the conversion fails; `why`
// then names the file and the reason ("DIR/font.raw: No such file or directory",
// "DIR/font.ini: line 2: ..."). Only regular files are read. Bytes missing from
// a short file count as 255; without "font.dat" every glyph is one cell wide.
// The font owns its sheet, its buffers and its surface, and frees them with itself.
#pragma once

#include "gfx/sdl_owners.h"

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The font's files, in the order they are read.
enum FontFile { FontIni, FontRaw, FontDat, fontFileCount };
constexpr const char* fontFileNames[fontFileCount] = {"font.ini", "font.raw", "font.dat"};

struct BitmapFont {
    OwnedSurface surface;        // the sheet converted to the display's format, which text is blitted from
    int32_t size = 0;            // the sheet's side
    int32_t cellSize = 0;        // a glyph cell's side
    std::vector<int32_t> widths; // one advance width a character code
    std::vector<uint8_t> pixels; // the sheet as RGBA bytes, row by row
    // The FNV-1a digest of each file as read (of no bytes for a font.dat that is not there).
    uint64_t fileDigests[fontFileCount]{};
};
using OwnedFont = std::unique_ptr<BitmapFont>;

// The largest sheet side accepted: 4096 x 4096 x 4 bytes is 64 MiB, and an
// SDL 1.2 surface's pitch (16 bits) could not hold a much wider sheet.
constexpr int32_t maxFontSize = 4096;

OwnedFont loadFont(const char* directory, float redFactor, float greenFactor, float blueFactor, float alphaFactor,
                   std::string& why);
OwnedFont openFont(const char* directory, std::string& why);
