// glyphs.cpp: text rasterised with FreeType from the DejaVu fonts.
#include "glyphs.h"

#include "byte_output.h"

#include <cmath>

// Turns text into anti-aliased pixels blended onto a canvas, taking the string one byte at a time.
// A face must be opened before anything else here and closed last. In between, rendering a
// character leaves it in the face's single glyph slot, so callers read the bitmap and advance
// before loading the next one. Measuring and drawing add up the same kerning and advances, which
// is what keeps centred text centred; change one and the other must follow.
const char* const regularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {

// Light hinting snaps horizontal strokes to the pixel grid, which keeps small
// text crisp, and leaves the advance widths as the font designed them.
constexpr FT_Int32 glyphLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

void blendGlyphBitmap(Canvas& canvas, const FT_GlyphSlot glyph, int penX, int baseline, const Colour& colour)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
            // Rows lie pitch bytes apart, which can exceed the width. The casts keep the product
            // signed, since FreeType also allows a negative pitch.
            uint8_t coverage = bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(column)];
            if (coverage == 0)
                continue;
            // bitmap_top counts upward from the baseline while canvas rows count downward, hence
            // the subtraction: with baseline 50 and bitmap_top 29 the first row lands on 21.
            blendPixel(canvas, penX + glyph->bitmap_left + static_cast<int>(column),
                       baseline - glyph->bitmap_top + static_cast<int>(row), colour, coverage / 255.0);
        }
    }
}

double kerning(TypeFace& typeFace, FT_UInt previous, FT_UInt current)
{
    // Index 0 stands for "no glyph yet", so the first character of a line gets no kerning.
    if (!FT_HAS_KERNING(typeFace.face) || previous == 0)
        return 0;
    FT_Vector delta;
    FT_Get_Kerning(typeFace.face, previous, current, FT_KERNING_DEFAULT, &delta);
    // FreeType measures in 64ths of a pixel: a delta of -64 pulls the pen back by 1.
    return delta.x / 64.0;
}

} // namespace

TypeFace openTypeFace(const std::string& path, int pixelSize)
{
    TypeFace typeFace{};
    if (FT_Init_FreeType(&typeFace.library) != 0)
        fail("FreeType could not start");
    if (FT_New_Face(typeFace.library, path.c_str(), 0, &typeFace.face) != 0) {
        fail("cannot open the font " + path + " (Debian package fonts-dejavu-core)");
    }
    FT_Set_Pixel_Sizes(typeFace.face, 0, static_cast<FT_UInt>(pixelSize));
    return typeFace;
}

void closeTypeFace(TypeFace& typeFace)
{
    // The face goes first because closing the library also destroys the faces it still owns.
    FT_Done_Face(typeFace.face);
    FT_Done_FreeType(typeFace.library);
}

bool renderGlyph(TypeFace& typeFace, unsigned long code)
{
    FT_UInt index = FT_Get_Char_Index(typeFace.face, code);
    // Index 0 is the font's missing-glyph box; rejecting it makes callers skip the character
    // instead of drawing a box.
    return index != 0 && FT_Load_Glyph(typeFace.face, index, glyphLoadFlags) == 0;
}

double textAdvance(TypeFace& typeFace, const std::string& text)
{
    double advance = 0;
    FT_UInt previous = 0;
    for (unsigned char c : text) {
        FT_UInt index = FT_Get_Char_Index(typeFace.face, c);
        if (!renderGlyph(typeFace, c))
            continue;
        advance += kerning(typeFace, previous, index) + typeFace.face->glyph->advance.x / 64.0;
        previous = index;
    }
    return advance;
}

void drawTextLine(Canvas& canvas, TypeFace& typeFace, const std::string& text, double x, double baseline,
                  const Colour& colour)
{
    double pen = x;
    FT_UInt previous = 0;
    for (unsigned char c : text) {
        FT_UInt index = FT_Get_Char_Index(typeFace.face, c);
        if (!renderGlyph(typeFace, c))
            continue;
        pen += kerning(typeFace, previous, index);
        // Only the drawing position is rounded. The pen keeps its fraction, so rounding errors do
        // not add up along the line.
        blendGlyphBitmap(canvas, typeFace.face->glyph, static_cast<int>(std::lround(pen)),
                         static_cast<int>(std::lround(baseline)), colour);
        pen += typeFace.face->glyph->advance.x / 64.0;
        previous = index;
    }
}

void drawCentredText(Canvas& canvas, TypeFace& typeFace, const std::string& text, double centreX, double baseline,
                     const Colour& colour, const Colour& outline)
{
    double left = std::round(centreX - textAdvance(typeFace, text) / 2);
    if (outline.alpha > 0) {
        // Eight copies, each shifted by one pixel, form the ring; the text itself must come after
        // them to stay on top.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    drawTextLine(canvas, typeFace, text, left + dx, baseline + dy, outline);
            }
        }
    }
    drawTextLine(canvas, typeFace, text, left, baseline, colour);
}
