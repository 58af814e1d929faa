// image_files.h: writers for the picture forms the game loads (BMP) and the desktop icon (PNG and SVG).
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

// SVG text: a number with at most three decimals, and a colour as fill or
// stroke attributes ("fill=\"#rrggbb\"", with an opacity where it is not opaque).
std::string svgNumber(double value);
std::string svgPaint(const char* attribute, const Colour& colour);

// An SVG document of a square side x side units, holding the given elements.
void writeSvg(const std::string& path, int side, const std::string& elements);
