// font_test.cpp: a font directory read into an RGBA sheet and a widths table, and the directories refused.
#include "gfx_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

namespace {

// A 16 x 16 sheet (one-pixel cells) is enough to spell every byte out.
constexpr int smallSide = 16;

// Pixels are stored row by row at four bytes apiece, so `index` is y * side + x. It is used
// unchecked and must stay below side * side: in a 16-pixel sheet, index 18 starts at byte 72 and
// is row 1, column 2.
Bytes pixelsOf(const BitmapFont& font, int index)
{
    const uint8_t* pixel = font.pixels.data() + 4 * index;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// The ini text fixes the side at 16 whatever the length of `raw`, so a test can pass fewer than
// 256 bytes to get a short font.raw.
FontFiles smallFont(Bytes raw)
{
    return {std::to_string(smallSide), std::move(raw), widthTable([](int) { return 3; })};
}

// The alpha of a pixel of the converted sheet, the surface that text is blitted from.
Uint8 sheetAlpha(SDL_Surface* sheet, int x, int y)
{
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixelValue(sheet, x, y), sheet->format, &r, &g, &b, &a);
    return a;
}

TEST(Font, OpensCoverageAsWhitePixelsWhoseAlphaIsTheCoverage)
{
    Bytes raw(smallSide * smallSide, 0);
    raw[1] = 200;
    // The column differs from the row, so a reader that swapped x and y would put 77 at the wrong
    // pixel.
    raw[smallSide + 2] = 77; // row 1, column 2
    const OwnedFont font = openFixtureFont(smallFont(raw));
    ASSERT_TRUE(font);
    EXPECT_EQ(pixelsOf(*font, 0), (Bytes{255, 255, 255, 0}));
    EXPECT_EQ(pixelsOf(*font, 1), (Bytes{255, 255, 255, 200}));
    EXPECT_EQ(pixelsOf(*font, smallSide + 2), (Bytes{255, 255, 255, 77}));
    ASSERT_TRUE(font->surface);
    EXPECT_EQ(font->surface->w, smallSide);
    EXPECT_EQ(font->surface->h, smallSide);
    EXPECT_EQ(sheetAlpha(font->surface.get(), 1, 0), 200);
    EXPECT_EQ(sheetAlpha(font->surface.get(), 2, 1), 77);
    // SDL_GetRGBA reports 255 for a surface without an alpha channel, so this zero also shows that
    // the conversion kept one.
    EXPECT_EQ(sheetAlpha(font->surface.get(), 0, 0), 0);
}

// One set of factors for loadFont, with the pixel it must make of `coverage`. Results wrap modulo
// 256: red 2 gives 2 * 255 = 510, stored as 254; alpha 2 on coverage 200 gives 400, stored as 144;
// red -1 gives -255, stored as 1.
struct FactorCase {
    const char* label;
    float red, green, blue, alpha;
    uint8_t coverage;
    Bytes expected;
};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Only a factor's integer part counts for colour; the alpha is the exact product, truncated.
const FactorCase factorCases[] = {
    {"red 0.5 keeps no red", 0.5f, 1, 1, 1, 9, {0, 255, 255, 9}},
    {"red 1.9 counts as 1", 1.9f, 1, 1, 1, 9, {255, 255, 255, 9}},
    {"red 2 wraps to 254", 2, 1, 1, 1, 9, {254, 255, 255, 9}},
    {"green and blue alike", 1, 0.5f, 2, 1, 9, {255, 0, 254, 9}},
    {"alpha 0.5 halves 255 to 127", 1, 1, 1, 0.5f, 255, {255, 255, 255, 127}},
    {"alpha 0.5 truncates 1 to 0", 1, 1, 1, 0.5f, 1, {255, 255, 255, 0}},
    {"alpha 2 wraps 200 to 144", 1, 1, 1, 2, 200, {255, 255, 255, 144}},
    {"negative factors wrap as bytes", -1, 257, -0.5f, -1, 1, {1, 255, 0, 255}},
    {"huge, infinite and NaN factors give 0", 1e30f, infinity, nan, infinity, 3, {0, 0, 0, 0}},
    {"NaN alpha gives 0", 1, 1, 1, nan, 3, {255, 255, 255, 0}},
};

TEST(Font, BakesTheFactorsIntoEveryPixel)
{
    for (const FactorCase& c : factorCases) {
        SCOPED_TRACE(c.label);
        // openFixtureFont takes no factors, so this test calls loadFont itself and must first set
        // up the display whose format the sheet is converted to.
        testScreen();
        // The sheet is uniform, so the first and last pixels must both equal `expected`; a loop
        // that stopped early would show at the last one.
        const FontDirectory directory(smallFont(Bytes(smallSide * smallSide, c.coverage)));
        std::string why;
        const OwnedFont font(loadFont(directory.name().c_str(), c.red, c.green, c.blue, c.alpha, why));
        ASSERT_TRUE(font);
        EXPECT_EQ(pixelsOf(*font, 0), c.expected);
        EXPECT_EQ(pixelsOf(*font, smallSide * smallSide - 1), c.expected);
    }
}

TEST(Font, TakesTheCellSizeAsASixteenthOfTheSheetTruncated)
{
    // Pairs of side and expected cell. 100 / 16 is 6.25 and gives 6; 31 / 16 is about 1.94 and
    // still gives 1, which rounding to nearest would turn into 2.
    const int sides[][2] = {{256, 16}, {100, 6}, {31, 1}};
    for (const auto& [side, cell] : sides) {
        SCOPED_TRACE(side);
        const OwnedFont font = openFixtureFont({std::to_string(side), Bytes(side * side, 0), Bytes(256, 1)});
        ASSERT_TRUE(font);
        EXPECT_EQ(font->size, side);
        EXPECT_EQ(font->cellSize, cell);
        EXPECT_EQ(font->surface->w, side);
    }
}

TEST(Font, AcceptsTheLargestSheetWithAnEmptyRawFileAsFullyOpaque)
{
    // `Bytes{}` writes a font.raw of zero length, which loads, whereas `std::nullopt` leaves the
    // file out, which for font.raw is a refusal.
    const OwnedFont font = openFixtureFont({std::to_string(maxFontSize), Bytes{}, std::nullopt});
    ASSERT_TRUE(font);
    EXPECT_EQ(pixelsOf(*font, maxFontSize * maxFontSize - 1), (Bytes{255, 255, 255, 255}));
}

TEST(Font, CountsTheBytesMissingFromAShortRawFileAsOpaque)
{
    // Ten zero bytes cover indices 0 to 9, so index 10 is the first pixel that has to be filled in
    // as opaque.
    const OwnedFont font = openFixtureFont(smallFont(Bytes(10, 0)));
    ASSERT_TRUE(font);
    EXPECT_EQ(pixelsOf(*font, 9)[3], 0);
    EXPECT_EQ(pixelsOf(*font, 10)[3], 255);
    EXPECT_EQ(pixelsOf(*font, smallSide * smallSide - 1)[3], 255);
}

TEST(Font, ReadsTheSideAsADecimalNumberAfterWhiteSpace)
{
    // Text after the digits is ignored, and a leading zero does not mean octal: "016" must give
    // 16, not 14.
    const char* inis[] = {"16", " \n\t16\n", "+16", "16 pixels", "016"};
    for (const char* ini : inis) {
        SCOPED_TRACE(ini);
        const OwnedFont font = openFixtureFont({ini, Bytes(256, 0), std::nullopt});
        ASSERT_TRUE(font);
        EXPECT_EQ(font->size, 16);
    }
}

struct RefusedCase {
    const char* label;
    FontFiles files;
    // What the refusal says after the directory's own path.
    const char* says;
};

TEST(Font, RefusesADirectoryWithoutAUsableSheetNamingTheFileAndWhy)
{
    const Bytes raw(smallSide * smallSide, 0);
    const Bytes dat(256, 3);
    const char* noNumber = "/font.ini: line 1: expected the sheet's side in pixels, a whole number";
    const char* outOfRange = "/font.ini: line 1: the sheet's side must be from 1 to 4096 pixels";
    const RefusedCase cases[] = {
        {"no font.ini", {std::nullopt, raw, dat}, "/font.ini: No such file or directory"},
        {"no font.raw", {"16", std::nullopt, dat}, "/font.raw: No such file or directory"},
        {"no number", {"sixteen", raw, dat}, noNumber},
        {"empty font.ini", {"", raw, dat}, noNumber},
        {"a sign alone", {"- 16", raw, dat}, noNumber},
        {"no number on line 3",
         {"\n \n\t+x16", raw, dat},
         "/font.ini: line 3: expected the sheet's side in pixels, a whole number"},
        {"zero", {"0", raw, dat}, outOfRange},
        {"zero on line 2", {"\n0\n", raw, dat}, "/font.ini: line 2: the sheet's side must be from 1 to 4096 pixels"},
        {"negative", {"-5", raw, dat}, outOfRange},
        {"one past the largest", {std::to_string(maxFontSize + 1), raw, dat}, outOfRange},
        {"beyond 32 bits", {"4294967312", raw, dat}, outOfRange},
        {"beyond 64 bits", {"99999999999999999999999999", raw, dat}, outOfRange},
        {"hugely negative", {"-99999999999999999999999999", raw, dat}, outOfRange},
        {"nothing at all", {std::nullopt, std::nullopt, std::nullopt}, "/font.ini: No such file or directory"},
    };
    testScreen();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.label);
        const FontDirectory directory(c.files);
        // Declared afresh for each case, so a message left by an earlier refusal cannot satisfy
        // the comparison below.
        std::string why;
        EXPECT_EQ(openFont(directory.name().c_str(), why), nullptr);
        EXPECT_EQ(why, directory.name() + c.says);
    }
}

// Puts a directory (S_IFDIR) or a named pipe (S_IFIFO) in place of the font file `name`.
void replaceFontFile(const std::filesystem::path& directory, const char* name, mode_t kind)
{
    // The old file has to go first, because mkfifo fails on a name that exists and
    // create_directory does not replace a regular file.
    std::filesystem::remove(directory / name);
    if (kind == S_IFDIR)
        std::filesystem::create_directory(directory / name);
    else
        ASSERT_EQ(mkfifo((directory / name).c_str(), 0600), 0);
}

// Opened for reading without a writer, a named pipe would wait for one for ever;
// a directory opens, and every read of it fails.
TEST(Font, RefusesAFontFileThatIsNotARegularFileNamingIt)
{
    const std::pair<mode_t, std::string> kinds[] = {{S_IFDIR, "a directory"}, {S_IFIFO, "a named pipe"}};
    testScreen();
    // font.dat may be absent, but once present it must be a regular file like the other two.
    for (const char* name : {"font.ini", "font.raw", "font.dat"}) {
        for (const auto& [kind, what] : kinds) {
            SCOPED_TRACE(std::string(name) + " as " + what);
            // The two files left in place are valid, so the refusal can come only from the
            // replaced one.
            const FontDirectory directory({"16", Bytes(256, 0), Bytes(256, 3)});
            replaceFontFile(directory.path, name, kind);
            std::string why;
            EXPECT_EQ(openFont(directory.name().c_str(), why), nullptr);
            EXPECT_EQ(why, directory.name() + "/" + name + ": not a regular file (" + what + ")");
        }
    }
}

// A path cut to fit its buffer must not be opened: here the cut names would
// find decoy files "font.in" and "font.ra" holding a valid font.
TEST(Font, RefusesADirectoryWhosePathsDoNotFit)
{
    testScreen();
    const FontDirectory directory({std::nullopt, std::nullopt, std::nullopt});
    std::ofstream(directory.path / "font.in") << "16";
    // 256 zero bytes are exactly a 16 x 16 sheet, matching the side in the other decoy.
    std::ofstream(directory.path / "font.ra") << std::string(256, '\0');
    const size_t pathLimit = 4096;
    std::string name = directory.name();
    // Repeated slashes still name the same directory. The padding makes the name 4096 - 9 = 4087
    // characters, so with "/font.ini" the path has 4096 and needs 4097 bytes with its terminator.
    // Cut to 4095 characters, it would end in "/font.in".
    name.append(pathLimit - name.size() - std::string("/font.ini").size(), '/');
    std::string why;
    EXPECT_EQ(openFont(name.c_str(), why), nullptr);
    EXPECT_EQ(why, name + "/font.ini: the path is too long");
}

TEST(Font, ReadsOneUnsignedWidthPerCodeAndCountsMissingBytesAs255)
{
    // Widths run from 255 for code 0 down to 0 for code 255; read as signed bytes, those above 127
    // would come out negative.
    const OwnedFont full = openFixtureFont({"16", Bytes(256, 0), widthTable([](int code) { return 255 - code; })});
    const OwnedFont shortTable = openFixtureFont({"16", Bytes(256, 0), Bytes{5, 0, 9}});
    ASSERT_TRUE(full);
    ASSERT_TRUE(shortTable);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(full->widths[k], 255 - k) << k;
    EXPECT_EQ(shortTable->widths[0], 5);
    // A stored zero stays a width of 0; the 255 is for codes beyond the end of the file.
    EXPECT_EQ(shortTable->widths[1], 0);
    EXPECT_EQ(shortTable->widths[2], 9);
    for (int k = 3; k < 256; ++k)
        EXPECT_EQ(shortTable->widths[k], 255) << k;
}

TEST(Font, GivesEveryGlyphItsCellWidthWithoutAWidthsFile)
{
    // An absent font.dat gives the cell width, 100 / 16 = 6, unlike a short one, whose missing
    // entries become 255.
    const OwnedFont font = openFixtureFont({"100", Bytes(100 * 100, 0), std::nullopt});
    ASSERT_TRUE(font);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(font->widths[k], 6) << k;
}

// Run under the sanitizer build, this shows that every buffer is released once.
TEST(Font, FreesALoadedFontAndIgnoresAnAbsentOne)
{
    OwnedFont font = openFixtureFont(smallFont(Bytes(256, 0)));
    ASSERT_TRUE(font);
    font.reset();
    // The owner is already empty here, so this second reset must free nothing.
    font.reset();
}

} // namespace
