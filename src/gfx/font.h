// font.h: the game's bitmap font, read from a directory of three files.
//
// "font.ini" holds the sheet's side N, "font.raw" N x N coverage bytes,
// "font.dat" 256 advance widths. The sheet is a 16 x 16 grid of cells of side
// N / 16; each glyph is centred in its cell by its width. loadFont must run
// after the video mode is set; it returns null, having freed everything, when
// "font.ini" or "font.raw" cannot be read, N is not 1..maxFontSize, "font.dat"
// is not a regular file or fails to read, or memory or the conversion fails; SDL_GetError
// then names the file and why ("DIR/font.raw: No such file or directory",
// "DIR/font.ini: line 2: ..."). Only regular files are read. Bytes missing from
// a short file count as 255; without "font.dat" every glyph is one cell wide.
// freeFont accepts null.
#pragma once

#include <SDL.h>
#include <cstdint>

// The font's files, in the order they are read.
enum FontFile { FontIni, FontRaw, FontDat, fontFileCount };
constexpr const char* fontFileNames[fontFileCount] = {"font.ini", "font.raw", "font.dat"};

struct BitmapFont {
    SDL_Surface* surface;
    int32_t size;
    int32_t cellSize;
    int32_t* widths;
    uint8_t* pixels;
    // The FNV-1a digest of each file as read (of no bytes for a font.dat that is not there).
    uint64_t fileDigests[fontFileCount];
};

// The largest sheet side accepted: 4096 x 4096 x 4 bytes is 64 MiB, and an
// SDL 1.2 surface's pitch (16 bits) could not hold a much wider sheet.
constexpr int32_t maxFontSize = 4096;

BitmapFont* loadFont(const char* directory, float redFactor, float greenFactor, float blueFactor, float alphaFactor);
BitmapFont* openFont(const char* directory);
void freeFont(BitmapFont* font);
