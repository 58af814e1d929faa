// palette.cpp: median-cut reduction of a sprite's colours to an 8-bit palette.
#include "palette.h"

#include <algorithm>
#include <map>

namespace {

// Reduces a list of colours by median cut and finds the closest palette entry for a colour. Equal
// colours are first merged into one weighted entry, and all entries start in a single box. The box
// with the widest channel range is split again and again until there are enough boxes or none can
// be split, and each box then yields its weighted average. The order of the input pixels does not
// affect the result, because merging and the final palette both sort by packed colour.
struct WeightedColour {
    PaletteColour colour;
    long count;
};

// A box of the median cut: a run of the weighted colours, sorted along whichever
// channel it was last split on.
struct ColourBox {
    // Members are distinct colours, so a box of two or more has a range above zero in at least one
    // channel.
    std::vector<WeightedColour> members;
};

int channelOf(const PaletteColour& c, int channel) { return channel == 0 ? c.red : channel == 1 ? c.green : c.blue; }

// The box must not be empty, since both iterators are dereferenced.
int channelRange(const ColourBox& box, int channel)
{
    auto [low, high] = std::minmax_element(box.members.begin(), box.members.end(), [channel](auto& a, auto& b) {
        return channelOf(a.colour, channel) < channelOf(b.colour, channel);
    });
    return channelOf(high->colour, channel) - channelOf(low->colour, channel);
}

int widestChannel(const ColourBox& box)
{
    // Ties keep the earlier channel, so red wins over green and green over blue.
    int best = 0;
    for (int channel = 1; channel < 3; ++channel) {
        if (channelRange(box, channel) > channelRange(box, best))
            best = channel;
    }
    return best;
}

uint32_t packed(const PaletteColour& c) { return (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue; }

std::vector<WeightedColour> countColours(const std::vector<PaletteColour>& colours)
{
    // The packed key makes equal colours share an entry and lists them in ascending order,
    // whatever order the pixels came in.
    std::map<uint32_t, WeightedColour> counted;
    for (const PaletteColour& c : colours) {
        auto [entry, added] = counted.try_emplace(packed(c), WeightedColour{c, 0});
        entry->second.count += 1;
    }
    std::vector<WeightedColour> result;
    for (auto& [key, weighted] : counted)
        result.push_back(weighted);
    return result;
}

// Splits the box at its weighted median along its widest channel.
void splitBox(ColourBox& box, ColourBox& upper)
{
    int channel = widestChannel(box);
    std::stable_sort(box.members.begin(), box.members.end(), [channel](auto& a, auto& b) {
        return channelOf(a.colour, channel) < channelOf(b.colour, channel);
    });
    long total = 0, running = 0;
    for (auto& m : box.members)
        total += m.count;
    size_t cut = 1;
    // Moves the cut up while the lower part stays below half the weight, leaving at least one
    // member on each side. Counts 1, 1, 8 have half weight 5: the cut goes from 1 to 2 and stops
    // there, as the last member must remain for the upper box. Counts 6, 2, 2 stop at once with a
    // cut of 1.
    while (cut < box.members.size() - 1 && running + box.members[cut - 1].count < total / 2) {
        running += box.members[cut - 1].count;
        ++cut;
    }
    upper.members.assign(box.members.begin() + static_cast<long>(cut), box.members.end());
    box.members.resize(cut);
}

size_t boxToSplit(const std::vector<ColourBox>& boxes)
{
    // The box count serves as "none": it is returned when every box holds fewer than two colours,
    // and the caller then stops splitting.
    size_t best = boxes.size();
    int bestRange = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].members.size() < 2)
            continue;
        int range = channelRange(boxes[i], widestChannel(boxes[i]));
        if (range > bestRange)
            best = i, bestRange = range;
    }
    return best;
}

PaletteColour averageColour(const ColourBox& box)
{
    long total = 0, red = 0, green = 0, blue = 0;
    for (auto& m : box.members) {
        total += m.count;
        red += m.colour.red * m.count;
        green += m.colour.green * m.count;
        blue += m.colour.blue * m.count;
    }
    // Adding half the total rounds to nearest: one pixel of 10 and two of 20 sum to 50, and (50 +
    // 1) / 3 gives 17.
    auto average = [total](long sum) { return static_cast<uint8_t>((sum + total / 2) / total); };
    return {average(red), average(green), average(blue)};
}

} // namespace

std::vector<PaletteColour> reducePalette(const std::vector<PaletteColour>& colours, size_t maxColours)
{
    // An empty input makes one empty box, which cannot be split and is left out below, so the
    // palette comes back empty.
    std::vector<ColourBox> boxes{{countColours(colours)}};
    while (boxes.size() < maxColours) {
        size_t chosen = boxToSplit(boxes);
        if (chosen == boxes.size())
            break;
        ColourBox upper;
        splitBox(boxes[chosen], upper);
        boxes.push_back(std::move(upper));
    }
    std::vector<PaletteColour> palette;
    for (const ColourBox& box : boxes) {
        if (!box.members.empty())
            palette.push_back(averageColour(box));
    }
    // Besides fixing the order, sorting puts equal averages side by side, which unique needs in
    // order to drop them.
    std::sort(palette.begin(), palette.end(), [](auto& a, auto& b) { return packed(a) < packed(b); });
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

size_t nearestEntry(const std::vector<PaletteColour>& palette, const PaletteColour& colour)
{
    size_t best = 0;
    // Below zero means nothing has been compared yet. On equal distances the earlier entry stays,
    // and an empty palette gives 0.
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = palette[i].red - colour.red, dg = palette[i].green - colour.green, db = palette[i].blue - colour.blue;
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance)
            best = i, bestDistance = distance;
    }
    return best;
}
