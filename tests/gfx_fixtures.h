// gfx_fixtures.h: small font directories written for a test, and colours as the test screen shows them.
#pragma once

#include "fixtures.h"
#include "gfx/font.h"

#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The three files of a font directory; an empty member leaves its file out.
struct FontFiles {
    std::optional<std::string> ini;
    std::optional<Bytes> raw;
    std::optional<Bytes> dat;
};

// A fresh directory under the system's temporary directory holding `files`,
// removed again when the test is done with it.
struct FontDirectory {
    std::filesystem::path path;

    explicit FontDirectory(const FontFiles& files)
    {
        std::string name = (std::filesystem::temp_directory_path() / "tarvolo-font-XXXXXX").string();
        if (mkdtemp(name.data()))
            path = name;
        if (files.ini)
            std::ofstream(path / "font.ini", std::ios::binary) << *files.ini;
        if (files.raw)
            write("font.raw", *files.raw);
        if (files.dat)
            write("font.dat", *files.dat);
    }
    ~FontDirectory()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    FontDirectory(const FontDirectory&) = delete;
    FontDirectory& operator=(const FontDirectory&) = delete;

    std::string name() const { return path.string(); }

private:
    void write(const char* file, const Bytes& bytes) const
    {
        std::ofstream(path / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Opens `files` as a font once the test display exists; the directory is gone afterwards.
inline OwnedFont openFixtureFont(const FontFiles& files)
{
    testScreen();
    const FontDirectory directory(files);
    std::string why;
    return openFont(directory.name().c_str(), why);
}

// A side x side coverage sheet, row by row, from a function of the pixel's column and row.
template <typename Coverage>
Bytes coverageSheet(int side, Coverage coverage)
{
    Bytes sheet;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            sheet.push_back(coverage(x, y));
    return sheet;
}

// An irregular pattern of fully opaque and fully transparent sheet pixels: a glyph
// taken from the wrong place, or drawn at the wrong place, shows different pixels.
inline bool patternOpaque(int x, int y) { return ((static_cast<uint32_t>(x * 37 + y * 101) * 2654435761u) >> 29) & 1; }
inline uint8_t patternCoverage(int x, int y) { return patternOpaque(x, y) ? 255 : 0; }

// A 256-entry width table from a function of the character code.
template <typename Width>
Bytes widthTable(Width width)
{
    Bytes table;
    for (int code = 0; code < 256; ++code)
        table.push_back(static_cast<uint8_t>(width(code)));
    return table;
}

// A colour as the test screen shows it, after its cut to the screen's bits per channel.
inline Rgb onScreen(Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_PixelFormat* format = testScreen()->format;
    Uint8 r, g, b;
    SDL_GetRGB(SDL_MapRGB(format, red, green, blue), format, &r, &g, &b);
    return {r, g, b};
}
