// palette.h: median-cut reduction of a sprite's colours to an 8-bit palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PaletteColour {
    uint8_t red, green, blue;
    bool operator==(const PaletteColour&) const = default;
};

// At most maxColours entries that stand for the given colours; when they are
// few enough, the distinct colours themselves (sorted, so the output is stable).
std::vector<PaletteColour> reducePalette(const std::vector<PaletteColour>& colours, size_t maxColours);

size_t nearestEntry(const std::vector<PaletteColour>& palette, const PaletteColour& colour);
