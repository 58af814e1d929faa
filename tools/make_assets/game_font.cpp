// game_font.cpp: rasterises printable ASCII and Latin-1 into the game's glyph sheet.
#include "game_font.h"

#include "byte_output.h"
#include "glyphs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int sheetSide = 256;
constexpr int cellSide = sheetSide / 16;
constexpr int codeCount = 256;
constexpr int pixelSize = 12;
// The scoreboard's widest text must leave the right-hand score inside the window.
constexpr const char* widestScore = "Red: 10 - Yellow: 10";
constexpr int widestScoreLimit = 140;

bool isDrawnCode(int code) { return (code >= 32 && code <= 126) || code >= 160; }

// The row of the baseline inside a cell, so that the font's ascent and descent
// both fit the cell with the spare rows shared between top and bottom.
int baselineInCell(TypeFace& typeFace)
{
    const FT_Size_Metrics& metrics = typeFace.face->size->metrics;
    int ascent = static_cast<int>(std::ceil(metrics.ascender / 64.0));
    int descent = static_cast<int>(std::ceil(-metrics.descender / 64.0));
    if (ascent + descent > cellSide)
        fail("the font is too tall for its cells");
    return (cellSide - ascent - descent) / 2 + ascent;
}

int advanceWidth(TypeFace& typeFace)
{
    int width = static_cast<int>(std::lround(typeFace.face->glyph->linearHoriAdvance / 65536.0));
    if (width > cellSide)
        fail("a glyph is wider than its cell");
    return width;
}

// The game's text drawer takes a glyph's advance width and two more columns from
// its left edge, so ink that pokes out of that strip (the tail of a J or the arm
// of a Y, one column left of the pen) is moved inside it rather than lost.
int inkOffset(const FT_GlyphSlot glyph, int width)
{
    int drawnColumns = width + 2, inkColumns = static_cast<int>(glyph->bitmap.width);
    if (inkColumns >= drawnColumns)
        return 0;
    return std::clamp(glyph->bitmap_left, 0, drawnColumns - inkColumns);
}

// Copies the rendered glyph into its cell with the pen at the cell's centre
// less half the width: exactly where the game's text drawer takes it from.
void placeGlyph(Bytes& sheet, TypeFace& typeFace, int code, int width, int baseline)
{
    const FT_GlyphSlot glyph = typeFace.face->glyph;
    int cellLeft = (code % 16) * cellSide, cellTop = (code / 16) * cellSide;
    int left = cellSide / 2 - width / 2 + inkOffset(glyph, width);
    int top = baseline - glyph->bitmap_top;
    for (unsigned row = 0; row < glyph->bitmap.rows; ++row) {
        for (unsigned column = 0; column < glyph->bitmap.width; ++column) {
            int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
            if (x < 0 || y < 0 || x >= cellSide || y >= cellSide)
                continue; // never bleed into a neighbour
            sheet[(cellTop + y) * sheetSide + cellLeft + x] =
                glyph->bitmap.buffer[static_cast<int>(row) * glyph->bitmap.pitch + static_cast<int>(column)];
        }
    }
}

int textWidth(const Bytes& widths, const std::string& text)
{
    int total = 0;
    for (unsigned char c : text)
        total += widths[c];
    return total;
}

} // namespace

void writeGameFont(const std::string& fontFolder)
{
    TypeFace typeFace = openTypeFace(boldFontPath, pixelSize);
    int baseline = baselineInCell(typeFace);
    Bytes sheet(sheetSide * sheetSide, 0), widths(codeCount, 0);
    for (int code = 0; code < codeCount; ++code) {
        if (!isDrawnCode(code))
            continue;
        if (!renderGlyph(typeFace, static_cast<unsigned long>(code)))
            fail("the font lacks a Latin-1 character");
        widths[code] = static_cast<uint8_t>(advanceWidth(typeFace));
        placeGlyph(sheet, typeFace, code, widths[code], baseline);
    }
    closeTypeFace(typeFace);
    if (textWidth(widths, widestScore) > widestScoreLimit)
        fail("the scoreboard text is too wide");
    Bytes side;
    appendText(side, std::to_string(sheetSide) + "\n");
    writeFileBytes(fontFolder + "/font.ini", side);
    writeFileBytes(fontFolder + "/font.raw", sheet);
    writeFileBytes(fontFolder + "/font.dat", widths);
}
