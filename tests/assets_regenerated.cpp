// assets_regenerated.cpp: regenerates the assets into a fresh folder and checks the committed ones match.
//
// Usage: tarvolo-check-assets GENERATOR PROJECT_ROOT. Everything whose bytes come
// from the generator's own arithmetic (the pitch, the sprites without text, the
// sounds, font.ini, the window and SVG icons) must match byte for byte. Each PNG icon must
// match in its header and in every decoded pixel; only its deflate stream may
// differ, as zlib builds may pack the same pixels differently. Files that hold text rasterised by
// FreeType (the glyph sheet and widths, the intro, the banners, the play button)
// are allowed the small differences another FreeType release makes, and nothing
// more: their headers and sizes must match exactly; the pictures are compared
// pixel by pixel in 16 x 16 tiles, where a pixel differs when its transparency
// changes or a channel moves by more than 40, and at most 16 pixels of any tile
// and 0.5% of the whole picture may differ (a retouched word or a repainted
// patch fails); the glyph sheet is compared cell by cell, and a cell's summed
// coverage difference must stay within a quarter of its ink plus one pixel (a
// removed, moved or redrawn glyph fails); each width may move by 1, in at most
// 8 characters, and a zero width (an undrawn code) must stay zero.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "shell/pictures.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

enum class Rule { Exact, TextPicture, GlyphSheet, Widths, Icon };

struct Asset {
    std::string path; // below the project root
    Rule rule;
};

// The pictures that hold words, drawn by the generator's own font: compared by how they look.
const std::set<std::string> textPictures = {"intro", "win", "lose", "bplay"};

// Everything but the game's pictures, which come from its own table.
const Asset otherAssets[] = {
    {"data/icon", Rule::Exact},
    {"data/chute", Rule::Exact},
    {"data/pito", Rule::Exact},
    {"data/final", Rule::Exact},
    {"data/font1/font.ini", Rule::Exact},
    {"data/font1/font.raw", Rule::GlyphSheet},
    {"data/font1/font.dat", Rule::Widths},
    {"dist/icons/16x16/tarvolo.png", Rule::Icon},
    {"dist/icons/32x32/tarvolo.png", Rule::Icon},
    {"dist/icons/48x48/tarvolo.png", Rule::Icon},
    {"dist/icons/64x64/tarvolo.png", Rule::Icon},
    {"dist/icons/128x128/tarvolo.png", Rule::Icon},
    {"dist/icons/256x256/tarvolo.png", Rule::Icon},
    {"dist/icons/scalable/tarvolo.svg", Rule::Exact},
};

// Committed beside the generated files, and not made by the generator.
const std::set<std::string> notGenerated = {"data/font1/LICENSE"};

std::vector<Asset> allAssets()
{
    std::vector<Asset> assets;
    for (const PictureFile& file : pictureFiles)
        assets.push_back(
            {std::string("data/") + file.name, textPictures.count(file.name) ? Rule::TextPicture : Rule::Exact});
    assets.insert(assets.end(), std::begin(otherAssets), std::end(otherAssets));
    return assets;
}

const std::vector<Asset> committedAssets = allAssets();

constexpr int tileSide = 16;
constexpr int channelTolerance = 40;
constexpr int differingPerTile = 16;
constexpr double differingShare = 0.005;
constexpr int widthTolerance = 1;
constexpr int movedWidths = 8;

bool readFile(const fs::path& path, Bytes& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

uint32_t littleEndian(const Bytes& b, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | b[at + i];
    return value;
}

uint32_t bigEndian(const Bytes& b, size_t at)
{
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// --- pictures ---------------------------------------------------------------

struct Pixel {
    bool transparent;
    int red, green, blue;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels; // top row first
};

constexpr size_t bmpHeaderSize = 54;

// Decodes the two forms the generator writes: 24-bit, and 8-bit keyed by the top-left pixel.
bool decodeBmp(const Bytes& b, Picture& picture, std::string& problem)
{
    if (b.size() < bmpHeaderSize || b[0] != 'B' || b[1] != 'M')
        return problem = "not a BMP", false;
    uint32_t offset = littleEndian(b, 10, 4), bits = littleEndian(b, 28, 2);
    picture.width = static_cast<int>(littleEndian(b, 18, 4));
    picture.height = static_cast<int>(littleEndian(b, 22, 4));
    int bytesPerPixel = static_cast<int>(bits / 8);
    size_t stride = static_cast<size_t>((picture.width * bytesPerPixel + 3) / 4 * 4);
    if ((bits != 8 && bits != 24) || offset + stride * picture.height > b.size())
        return problem = "bad BMP", false;
    auto at = [&](int x, int y) { return offset + stride * (picture.height - 1 - y) + x * bytesPerPixel; };
    uint8_t key = b[at(0, 0)];
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            size_t colour = bits == 24 ? at(x, y) : bmpHeaderSize + 4 * size_t{b[at(x, y)]};
            bool keyed = bits == 8 && b[at(x, y)] == key;
            picture.pixels.push_back({keyed, b[colour + 2], b[colour + 1], b[colour]});
        }
    }
    return true;
}

bool pixelsDiffer(const Pixel& a, const Pixel& b)
{
    if (a.transparent || b.transparent)
        return a.transparent != b.transparent;
    int worst = std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
    return worst > channelTolerance;
}

int differingInTile(const Picture& a, const Picture& b, int left, int top)
{
    int count = 0;
    for (int y = top; y < std::min(top + tileSide, a.height); ++y) {
        for (int x = left; x < std::min(left + tileSide, a.width); ++x) {
            size_t i = static_cast<size_t>(y) * a.width + x;
            count += pixelsDiffer(a.pixels[i], b.pixels[i]) ? 1 : 0;
        }
    }
    return count;
}

bool picturesClose(const Picture& a, const Picture& b, std::string& problem)
{
    int total = 0;
    for (int top = 0; top < a.height; top += tileSide) {
        for (int left = 0; left < a.width; left += tileSide) {
            int differing = differingInTile(a, b, left, top);
            if (differing > differingPerTile) {
                return problem = "the tile at " + std::to_string(left) + "," + std::to_string(top) + " differs", false;
            }
            total += differing;
        }
    }
    if (total > differingShare * a.width * a.height)
        return problem = std::to_string(total) + " pixels differ", false;
    return true;
}

bool sameTextPicture(const Bytes& fresh, const Bytes& kept, std::string& problem)
{
    if (fresh.size() != kept.size())
        return problem = "the file size differs", false;
    if (!std::equal(fresh.begin(), fresh.begin() + std::min(fresh.size(), bmpHeaderSize), kept.begin())) {
        return problem = "the BMP header differs", false;
    }
    Picture a, b;
    return decodeBmp(fresh, a, problem) && decodeBmp(kept, b, problem) && picturesClose(a, b, problem);
}

// --- the font -----------------------------------------------------------------

constexpr int sheetSide = 256;
constexpr int cellSide = sheetSide / 16;

bool sameGlyphCell(const Bytes& a, const Bytes& b, int cell)
{
    long difference = 0, ink = 0;
    for (int y = 0; y < cellSide; ++y) {
        for (int x = 0; x < cellSide; ++x) {
            size_t i = static_cast<size_t>((cell / 16 * cellSide + y) * sheetSide + cell % 16 * cellSide + x);
            difference += std::abs(a[i] - b[i]);
            ink += std::max(a[i], b[i]);
        }
    }
    return difference <= ink / 4 + 255;
}

bool sameGlyphSheet(const Bytes& fresh, const Bytes& kept, std::string& problem)
{
    if (fresh.size() != kept.size() || fresh.size() != size_t{sheetSide} * sheetSide) {
        return problem = "the sheet size differs", false;
    }
    for (int cell = 0; cell < 256; ++cell) {
        if (!sameGlyphCell(fresh, kept, cell)) {
            return problem = "the glyph of code " + std::to_string(cell) + " differs", false;
        }
    }
    return true;
}

bool sameWidths(const Bytes& fresh, const Bytes& kept, std::string& problem)
{
    if (fresh.size() != kept.size())
        return problem = "the table size differs", false;
    int moved = 0;
    for (size_t code = 0; code < fresh.size(); ++code) {
        int step = std::abs(fresh[code] - kept[code]);
        if (step > widthTolerance || (fresh[code] == 0) != (kept[code] == 0)) {
            return problem = "the width of code " + std::to_string(code) + " differs", false;
        }
        moved += step > 0 ? 1 : 0;
    }
    if (moved > movedWidths)
        return problem = std::to_string(moved) + " widths moved", false;
    return true;
}

// --- the icon -----------------------------------------------------------------

constexpr size_t pngHeadSize = 8 + 25; // signature and the IHDR chunk

// The pixel rows of a PNG, inflated from its IDAT chunks.
bool pngRows(const Bytes& png, Bytes& rows)
{
    if (png.size() < pngHeadSize)
        return false;
    Bytes packed;
    for (size_t at = 8; at + 12 <= png.size();) {
        size_t length = bigEndian(png, at);
        if (at + 12 + length > png.size())
            return false;
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            packed.insert(packed.end(), &png[at + 8], &png[at + 8 + length]);
        at += 12 + length;
    }
    uLongf size = bigEndian(png, 16) * bigEndian(png, 20) * 4 + bigEndian(png, 20);
    rows.resize(size);
    return uncompress(rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) == Z_OK &&
           size == rows.size();
}

bool sameIcon(const Bytes& fresh, const Bytes& kept, std::string& problem)
{
    if (fresh.size() < pngHeadSize || kept.size() < pngHeadSize ||
        !std::equal(fresh.begin(), fresh.begin() + pngHeadSize, kept.begin())) {
        return problem = "the PNG header differs", false;
    }
    Bytes a, b;
    if (!pngRows(fresh, a) || !pngRows(kept, b))
        return problem = "the PNG cannot be decoded", false;
    if (a != b)
        return problem = "the icon's pixels differ", false;
    return true;
}

// --- the run --------------------------------------------------------------------

bool sameAsset(Rule rule, const Bytes& fresh, const Bytes& kept, std::string& problem)
{
    switch (rule) {
    case Rule::Exact:
        return fresh == kept || (problem = "the bytes differ", false);
    case Rule::TextPicture:
        return sameTextPicture(fresh, kept, problem);
    case Rule::GlyphSheet:
        return sameGlyphSheet(fresh, kept, problem);
    case Rule::Widths:
        return sameWidths(fresh, kept, problem);
    case Rule::Icon:
        return sameIcon(fresh, kept, problem);
    }
    return false;
}

bool checkAsset(const Asset& asset, const fs::path& freshRoot, const fs::path& projectRoot)
{
    Bytes fresh, kept;
    std::string problem;
    bool ok = false;
    if (!readFile(freshRoot / asset.path, fresh))
        problem = "the generator did not write it";
    else if (!readFile(projectRoot / asset.path, kept))
        problem = "it is not in the project";
    else
        ok = sameAsset(asset.rule, fresh, kept, problem);
    std::printf("%s %s%s%s\n", ok ? "ok      " : "MISMATCH", asset.path.c_str(), ok ? "" : ": ", problem.c_str());
    return ok;
}

// A file the generator writes, or one committed below data/, that no rule covers would go unchecked.
bool onlyKnownFiles(const fs::path& root, const char* folder, const char* why)
{
    std::set<std::string> known;
    for (const Asset& asset : committedAssets)
        known.insert(asset.path);
    bool ok = true;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        std::string relative = fs::relative(entry.path(), root).generic_string();
        if (entry.is_regular_file() && !known.count(relative) && !notGenerated.count(relative)) {
            std::printf("MISMATCH %s: %s but not checked\n", relative.c_str(), why);
            ok = false;
        }
    }
    return ok;
}

bool runGenerator(const std::string& generator, const fs::path& freshRoot)
{
    std::string command =
        "'" + generator + "' '" + (freshRoot / "data").string() + "' '" + (freshRoot / "dist/icons").string() + "'";
    return std::system(command.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvolo-check-assets GENERATOR PROJECT_ROOT\n");
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "tarvolo-assets-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 2;
    fs::path freshRoot = pattern;
    bool ok = runGenerator(argv[1], freshRoot);
    if (!ok)
        std::printf("MISMATCH the generator failed\n");
    for (const Asset& asset : committedAssets)
        ok = checkAsset(asset, freshRoot, argv[2]) && ok;
    ok = onlyKnownFiles(freshRoot, "", "written by the generator") && ok;
    ok = onlyKnownFiles(argv[2], "data", "committed") && ok;
    fs::remove_all(freshRoot);
    std::printf("the committed assets %s the generator\n", ok ? "match" : "do not match");
    return ok ? 0 : 1;
}
