// image_files.h: writers for the picture forms the game loads (BMP) and the desktop icon (PNG).
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

// A 24-bit BMP of an opaque picture (alpha is ignored).
void writeOpaqueBmp(const std::string& path, const Canvas& canvas);

// An 8-bit palettised BMP whose palette entry 0 is the transparent key colour,
// used by no opaque pixel. The top-left pixel must be transparent, since the
// game keys a sprite by its top-left pixel.
void writeKeyedBmp(const std::string& path, const std::vector<SpritePixel>& pixels, int width, int height);

// A keyed BMP of a canvas: opaque where the canvas is at least half covered.
void writeKeyedBmp(const std::string& path, const Canvas& canvas);

// An 8-bit RGBA PNG, compressed with zlib.
void writePng(const std::string& path, const Canvas& canvas);
