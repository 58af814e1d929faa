// text_test.cpp: where each glyph of a text is taken from and where it lands, and how far the pen moves.
#include "gfx/text.h"
#include "gfx_fixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 256 x 256 sheet of 16-pixel cells covered with an irregular pattern, and a
// few codes with widths of their own; every other code is 7 wide.
int fixtureWidth(int code)
{
    switch (code) {
    case 'A':
        return 9;
    case 'B':
        return 4;
    case 'C':
        return 0;
    case '@':
        return 20;
    case '\n':
        return 6;
    case 200:
        return 5;
    default:
        return 7;
    }
}

const Rgb white{255, 255, 255};
const Rgb background{0, 0, 255};
constexpr int textY = 10;

// One glyph as it should appear: `width` sheet columns from (sourceX, sourceY),
// 16 rows high, landing at (destinationX, textY).
struct Strip {
    int destinationX, sourceX, sourceY, width;
};

SDL_Surface* blankSurface(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, background.red, background.green, background.blue));
    return surface;
}

// White where some strip covers the pixel with an opaque sheet pixel; later
// glyphs only add to earlier ones, since transparent pixels leave what is below.
Rgb expectedPixel(const std::vector<Strip>& strips, int x, int y)
{
    const int row = y - textY;
    for (const Strip& s : strips) {
        const int column = x - s.destinationX;
        if (row >= 0 && row < 16 && column >= 0 && column < s.width &&
            patternOpaque(s.sourceX + column, s.sourceY + row))
            return white;
    }
    return background;
}

void expectStrips(SDL_Surface* surface, const std::vector<Strip>& strips)
{
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (!(surfacePixel(surface, x, y) == expectedPixel(strips, x, y)) && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel at (" << x << ", " << y << ")";
    EXPECT_EQ(wrong, 0);
}

class Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        font = openFixtureFont({"256", coverageSheet(256, patternCoverage), widthTable(fixtureWidth)});
        ASSERT_TRUE(font);
    }
    void TearDown() override
    {
        for (SDL_Surface* s : surfaces)
            SDL_FreeSurface(s);
    }
    SDL_Surface* surface(int width, int height) { return surfaces.emplace_back(blankSurface(width, height)); }

    OwnedFont font;
    std::vector<SDL_Surface*> surfaces;
};

struct TextCase {
    const char* label;
    std::string text;
    std::vector<Strip> strips;
    int width;
};

const TextCase textCases[] = {
    // 'A' (code 65, width 9) sits in column 1, row 4: 16 + 8 - 4 = 20, 4 * 16 = 64.
    {"one glyph", "A", {{10, 20, 64, 11}}, 9},
    {"the next glyph starts one width on", "AB", {{10, 20, 64, 11}, {19, 38, 64, 6}}, 13},
    {"a zero width blits two columns and does not advance", "CA", {{10, 56, 64, 2}, {10, 20, 64, 11}}, 9},
    // '@' (code 64, width 20) starts 2 columns left of the sheet: SDL drops them
    // and moves the glyph 2 columns right.
    {"a glyph wider than its cell in column 0", "@A", {{12, 0, 64, 20}, {30, 20, 64, 11}}, 29},
    {"a code above 127 comes from the lower half", "\xC8", {{10, 134, 192, 7}}, 5},
    {"a newline is just the glyph of code 10", "\nA", {{10, 165, 0, 8}, {16, 20, 64, 11}}, 15},
    {"an empty text", "", {}, 0},
};

TEST_F(Text, TakesEachGlyphFromItsCellAndMovesThePenByItsWidth)
{
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.label);
        SDL_Surface* drawn = surface(64, 40);
        drawText(drawn, font.get(), 10, textY, "%s", c.text.c_str());
        expectStrips(drawn, c.strips);
        EXPECT_EQ(textWidth(font.get(), "%s", c.text.c_str()), c.width);
    }
}

// Drawn far to the left so that only the last few glyphs fall on the surface.
TEST_F(Text, CutsALongTextAt1023Characters)
{
    const std::string text(2000, 'A');
    const int x = -9 * 1020;
    std::vector<Strip> strips;
    for (int i = 1019; i < 1023; ++i)
        strips.push_back({x + 9 * i, 20, 64, 11});
    SDL_Surface* drawn = surface(64, 40);
    drawText(drawn, font.get(), x, textY, "%s", text.c_str());
    expectStrips(drawn, strips);
    EXPECT_EQ(textWidth(font.get(), "%s", text.c_str()), 1023 * 9);
}

TEST_F(Text, FormatsItsArgumentsWithoutPadding)
{
    EXPECT_EQ(textWidth(font.get(), "Time %d : %d", 1, 5), 10 * 7);
    EXPECT_EQ(textWidth(font.get(), "%d%c", 200, 'A'), 3 * 7 + 9);
}

TEST_F(Text, DrawsNothingAndMeasuresNothingWithoutAFont)
{
    SDL_Surface* drawn = surface(64, 40);
    drawText(drawn, nullptr, 10, textY, "A");
    expectStrips(drawn, {});
    EXPECT_EQ(textWidth(nullptr, "A"), 0);
}

} // namespace
