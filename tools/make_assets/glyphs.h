// glyphs.h: text rasterised with FreeType from the DejaVu fonts, for the pictures and the game's font.
#pragma once

#include "canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

extern const char* const regularFontPath;
extern const char* const boldFontPath;

struct TypeFace {
    FT_Library library;
    FT_Face face;
};

// Opens a font at a pixel size; a missing font ends the generator.
TypeFace openTypeFace(const std::string& path, int pixelSize);
void closeTypeFace(TypeFace& typeFace);

// Loads and renders one character as anti-aliased coverage; false when the font lacks it.
bool renderGlyph(TypeFace& typeFace, unsigned long code);

double textAdvance(TypeFace& typeFace, const std::string& text);
// Draws one line of text with its pen starting at x and its baseline at y.
void drawTextLine(Canvas& canvas, TypeFace& typeFace, const std::string& text, double x, double baseline,
                  const Colour& colour);
// Draws the text centred on centreX, first ringed by the outline colour when its alpha is above zero.
void drawCentredText(Canvas& canvas, TypeFace& typeFace, const std::string& text, double centreX, double baseline,
                     const Colour& colour, const Colour& outline);
