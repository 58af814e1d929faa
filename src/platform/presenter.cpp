// presenter.cpp: a frame's changed areas from its layers, merged to a few rectangles.
#include "platform/presenter.h"

#include <algorithm>
#include <limits>

namespace {

// SDL copies a row in 8-byte words and its last few bytes one at a time, and
// the two kinds of store on one cache line cost dearly: boxes start and end on
// multiples of 8 pixels, whole words at any depth.
constexpr int64_t boxColumn = 8;

// A box in screen pixels, right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
};

// Every slot may change in both its old and its new place.
struct Boxes {
    Box box[2 * maxFrameLayers];
    int count = 0;
};

bool sameLayer(const FrameLayer& a, const FrameLayer& b)
{
    if (a.source != b.source)
        return false;
    return !a.source || (a.content == b.content && a.area.x == b.area.x && a.area.y == b.area.y &&
                         a.area.width == b.area.width && a.area.height == b.area.height);
}

bool comparable(const Presenter& presenter, const FrameLayers& frame)
{
    const FrameLayers& shown = presenter.shown;
    return presenter.holdsFrame && frame.backgroundCovers && frame.count <= maxFrameLayers &&
           frame.width == shown.width && frame.height == shown.height && frame.count == shown.count;
}

// The part of a layer on the screen, widened to whole columns of boxColumn
// pixels; nothing for an empty or absent layer.
void addOnScreen(Boxes& boxes, const FrameLayer& layer, int width, int height)
{
    if (!layer.source)
        return;
    const int64_t x = layer.area.x;
    const int64_t left = std::max<int64_t>(x - ((x % boxColumn) + boxColumn) % boxColumn, 0);
    const int64_t top = std::max<int64_t>(layer.area.y, 0);
    const int64_t end = x + layer.area.width;
    const int64_t right = std::min<int64_t>(end + ((boxColumn - end % boxColumn) % boxColumn), width);
    const int64_t bottom = std::min<int64_t>(int64_t{layer.area.y} + layer.area.height, height);
    if (left < right && top < bottom)
        boxes.box[boxes.count++] = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                                    static_cast<int>(bottom)};
}

int64_t area(const Box& box) { return int64_t{box.right - box.left} * (box.bottom - box.top); }

Box unite(const Box& a, const Box& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Merges the two boxes whose union adds the least unchanged area, until few enough remain.
void mergeBoxes(Boxes& boxes)
{
    while (boxes.count > maxChangedRects) {
        int keep = 0, drop = 1;
        int64_t leastWaste = std::numeric_limits<int64_t>::max();
        for (int i = 0; i < boxes.count; ++i)
            for (int j = i + 1; j < boxes.count; ++j) {
                const int64_t waste = area(unite(boxes.box[i], boxes.box[j])) - area(boxes.box[i]) - area(boxes.box[j]);
                if (waste < leastWaste)
                    leastWaste = waste, keep = i, drop = j;
            }
        boxes.box[keep] = unite(boxes.box[keep], boxes.box[drop]);
        boxes.box[drop] = boxes.box[--boxes.count];
    }
}

FrameChanges report(const Boxes& boxes, int width, int height)
{
    FrameChanges changes;
    int64_t changedArea = 0;
    for (int i = 0; i < boxes.count; ++i) {
        const Box& box = boxes.box[i];
        changedArea += area(box);
        changes.rects[changes.count++] = {static_cast<Sint16>(box.left), static_cast<Sint16>(box.top),
                                          static_cast<Uint16>(box.right - box.left),
                                          static_cast<Uint16>(box.bottom - box.top)};
    }
    // Most of the screen changed: one whole frame costs less than its pieces.
    if (changedArea * 2 > int64_t{width} * height)
        return {.whole = true};
    return changes;
}

} // namespace

void addFrameLayer(FrameLayers& frame, const FrameLayer& layer)
{
    if (frame.count >= maxFrameLayers) {
        frame.count = maxFrameLayers + 1;
        return;
    }
    frame.layers[frame.count++] = layer;
}

FrameChanges trackFrame(Presenter& presenter, const FrameLayers& frame)
{
    const bool canCompare = comparable(presenter, frame);
    Boxes boxes;
    for (int slot = 0; canCompare && slot < frame.count; ++slot) {
        const FrameLayer& before = presenter.shown.layers[slot];
        const FrameLayer& now = frame.layers[slot];
        if (sameLayer(before, now))
            continue;
        addOnScreen(boxes, before, frame.width, frame.height);
        addOnScreen(boxes, now, frame.width, frame.height);
    }
    presenter.shown = frame;
    presenter.holdsFrame = true;
    if (!canCompare)
        return {.whole = true};
    mergeBoxes(boxes);
    return report(boxes, frame.width, frame.height);
}

Presentation choosePresentation(Presenter& presenter, const FrameChanges& changes, bool onlyWhole)
{
    const bool changed = changes.whole || changes.count > 0;
    if (presenter.wholeNext || (changed && (changes.whole || onlyWhole))) {
        presenter.wholeNext = false;
        return Presentation::Whole;
    }
    return changed ? Presentation::Rects : Presentation::Nothing;
}

bool windowUncovered(const SDL_Event& event)
{
    return event.type == SDL_VIDEOEXPOSE || (event.type == SDL_ACTIVEEVENT && event.active.gain);
}

void presenterNoteEvent(Presenter& presenter, const SDL_Event& event)
{
    if (windowUncovered(event))
        presenter.wholeNext = true;
}
