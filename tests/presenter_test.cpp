// presenter_test.cpp: the changed areas found from a frame's layers, and how they are presented.
#include "platform/presenter.h"
#include "sdl_events.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Builds frames as lists of layers and checks what a Presenter reports between one frame and the
// next. trackFrame compares a frame with the one the same Presenter was given before, so each test
// hands it a first frame before it can expect less than the whole screen. The random test works
// out the changed areas on its own, from the layers alone, and holds the reported rectangles
// against them. The later tests feed such changes to choosePresentation, which also depends on a
// whole present still being owed, and on the events that make one owed. The random generators have
// fixed seeds, so a failing round comes back on the next run.
constexpr int screenWidth = 600;
constexpr int screenHeight = 670;
constexpr int layerCount = 20;

// Stand-ins for pictures: only their addresses are compared.
const char sources[4] = {};

// A pitch covering the screen, then sprites of up to 40 x 40 pixels, some reaching past its edges.
FrameLayers randomFrame(std::mt19937& random)
{
    FrameLayers frame;
    frame.width = screenWidth;
    frame.height = screenHeight;
    frame.backgroundCovers = true;
    frame.count = layerCount;
    // Slot 0 is the background and has a source of its own; the sprites draw theirs from the other
    // three addresses.
    frame.layers[0] = {{0, 0, screenWidth, screenHeight}, &sources[0], 0};
    for (int slot = 1; slot < layerCount; ++slot) {
        const int width = 1 + static_cast<int>(random() % 40), height = 1 + static_cast<int>(random() % 40);
        // The left edge falls between -40 and 599. A sprite at -40 shows nothing even at its full
        // width of 40, so some layers are present yet wholly off the screen.
        const int x = static_cast<int>(random() % (screenWidth + 40)) - 40;
        const int y = static_cast<int>(random() % (screenHeight + 40)) - 40;
        frame.layers[slot] = {{x, y, width, height}, &sources[1 + random() % 3], static_cast<int64_t>(random() % 3)};
    }
    return frame;
}

// Moves, swaps the picture of, changes the content of, hides or shows a few of the sprites.
void changeSome(FrameLayers& frame, std::mt19937& random)
{
    // From 0 to 12 changes, so some rounds change nothing. The same sprite may be picked twice,
    // and a later change may undo an earlier one.
    const int changes = static_cast<int>(random() % 13);
    for (int k = 0; k < changes; ++k) {
        // Slots 1 to 19 only: a changed background would turn the round into a whole redraw.
        FrameLayer& layer = frame.layers[1 + random() % (layerCount - 1)];
        switch (random() % 5) {
        case 0:
            // A move of -3 to 3 on each axis, which may be no move at all.
            layer.area.x += static_cast<int>(random() % 7) - 3;
            layer.area.y += static_cast<int>(random() % 7) - 3;
            break;
        case 1:
            layer.area.x = static_cast<int>(random() % screenWidth);
            break;
        case 2:
            // This also shows a hidden sprite again, since the new source is never null.
            layer.source = &sources[1 + random() % 3];
            break;
        case 3:
            ++layer.content;
            break;
        case 4:
            // A null source hides the layer. One shown again gets the second address, whatever
            // picture it had before.
            layer.source = layer.source ? nullptr : &sources[1];
            break;
        }
    }
}

// Two hidden layers are the same whatever their area and content say, because changeSome goes on
// moving sprites that are hidden and none of that reaches the screen.
bool sameLayer(const FrameLayer& a, const FrameLayer& b)
{
    return a.source == b.source &&
           (!a.source || (a.content == b.content && a.area.x == b.area.x && a.area.y == b.area.y &&
                          a.area.width == b.area.width && a.area.height == b.area.height));
}

// The part of a layer on the screen as left, top, right, bottom; empty when it shows nothing there.
struct Span {
    // Right and bottom lie just past the last pixel: a rectangle at 0 that is 8 wide has left 0
    // and right 8.
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

Span onScreen(const FrameLayer& layer)
{
    if (!layer.source)
        return {0, 0, 0, 0};
    // Clipping can cross the edges over: a sprite at x -40 that is 30 wide gets left 0 and right
    // -10, which empty() catches by comparing with >=.
    return {std::max(layer.area.x, 0), std::max(layer.area.y, 0),
            std::min(layer.area.x + layer.area.width, screenWidth),
            std::min(layer.area.y + layer.area.height, screenHeight)};
}

Span spanOf(const SDL_Rect& rect) { return {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}; }

bool inside(const Span& inner, const Span& outer)
{
    // Shared edges count as inside, so a span exactly as large as its rectangle is covered.
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

bool overlap(const Span& a, const Span& b)
{
    // The comparisons are strict because right and bottom are exclusive: spans 0 to 8 and 8 to 16
    // touch without sharing a pixel.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Asks for one rectangle that holds the span whole; two that cover it only between them do not
// count.
bool coveredByOne(const Span& span, const FrameChanges& changes)
{
    for (int i = 0; i < changes.count; ++i)
        if (inside(span, spanOf(changes.rects[i])))
            return true;
    return false;
}

TEST(Presenter, ReportsEveryChangedLayerInAFewRectanglesAndNothingElse)
{
    std::mt19937 random(12);
    Presenter presenter;
    FrameLayers before = randomFrame(random);
    // With no frame before it to compare, the first one has to be reported whole.
    ASSERT_TRUE(trackFrame(presenter, before).whole);
    int partial = 0;
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(round);
        FrameLayers now = before;
        changeSome(now, random);
        const FrameChanges changes = trackFrame(presenter, now);
        std::vector<Span> changed;
        for (int slot = 0; slot < layerCount; ++slot)
            if (!sameLayer(before.layers[slot], now.layers[slot]))
                for (const Span& span : {onScreen(before.layers[slot]), onScreen(now.layers[slot])})
                    if (!span.empty())
                        changed.push_back(span);
        before = now;
        // Also reached when the only layers that changed were off the screen before and after;
        // those must not cause any drawing.
        if (changed.empty()) {
            EXPECT_FALSE(changes.whole);
            EXPECT_EQ(changes.count, 0);
            continue;
        }
        // The whole screen covers every change, so it is a correct answer in any round. The count
        // after the loop keeps it from being the usual one.
        if (changes.whole)
            continue;
        ++partial;
        ASSERT_GE(changes.count, 1);
        ASSERT_LE(changes.count, maxChangedRects);
        for (const Span& span : changed)
            EXPECT_TRUE(coveredByOne(span, changes)) << span.left << "," << span.top;
        for (int i = 0; i < changes.count; ++i) {
            const Span rect = spanOf(changes.rects[i]);
            EXPECT_TRUE(inside(rect, {0, 0, screenWidth, screenHeight}));
            // A rectangle may be larger than the change it reports, but it must share at least one
            // pixel with a changed span.
            EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const Span& s) { return overlap(s, rect); }))
                << "a rectangle where nothing changed";
        }
    }
    // More than half of the 3000 rounds must take the detailed checks; without this, a tracker
    // that always answered "whole" would pass.
    EXPECT_GT(partial, 1500) << "too few rounds reported in pieces to say much";
}

TEST(Presenter, ReportsTheSameLayersAsUnchanged)
{
    std::mt19937 random(3);
    Presenter presenter;
    const FrameLayers frame = randomFrame(random);
    trackFrame(presenter, frame);
    // Repeated to show that reporting "unchanged" leaves the remembered frame fit for the next
    // comparison.
    for (int round = 0; round < 3; ++round) {
        const FrameChanges changes = trackFrame(presenter, frame);
        EXPECT_FALSE(changes.whole);
        EXPECT_EQ(changes.count, 0);
    }
}

// The rectangles start and end on columns of eight pixels, so SDL copies their rows in whole words.
TEST(Presenter, WidensRectanglesToColumnsOfEight)
{
    std::mt19937 random(5);
    Presenter presenter;
    FrameLayers frame = randomFrame(random);
    trackFrame(presenter, frame);
    // Columns 101 to 114 are off the grid on both sides; widened to eights they become 96 to 120.
    frame.layers[3] = {{101, 200, 13, 9}, &sources[1], 0};
    const FrameChanges changes = trackFrame(presenter, frame);
    ASSERT_FALSE(changes.whole);
    for (int i = 0; i < changes.count; ++i) {
        EXPECT_EQ(changes.rects[i].x % 8, 0);
        EXPECT_TRUE(changes.rects[i].w % 8 == 0 || changes.rects[i].x + changes.rects[i].w == screenWidth);
    }
}

struct WholeCase {
    const char* label;
    void (*change)(FrameLayers&);
};

// Each entry alters a frame the presenter has already seen. The overlay takes 250,000 of the
// screen's 402,000 pixels, more than half.
const WholeCase wholeCases[] = {
    {"a background that does not cover the screen", [](FrameLayers& f) { f.backgroundCovers = false; }},
    {"a screen of another size", [](FrameLayers& f) { f.height -= 1; }},
    {"another number of layers", [](FrameLayers& f) { f.count -= 1; }},
    {"a moved background", [](FrameLayers& f) { f.layers[0].area.x += 1; }},
    {"an overlay over most of the screen",
     [](FrameLayers& f) {
         f.layers[5] = {{0, 0, 500, 500}, &sources[1], 0};
     }},
};

TEST(Presenter, ChangesTheWholeScreenWhenLayersCannotTellLess)
{
    for (const WholeCase& c : wholeCases) {
        SCOPED_TRACE(c.label);
        // Seeded anew for each case, so all of them start from the same frame and differ only in
        // their change.
        std::mt19937 random(7);
        Presenter presenter;
        FrameLayers frame = randomFrame(random);
        trackFrame(presenter, frame);
        c.change(frame);
        EXPECT_TRUE(trackFrame(presenter, frame).whole);
    }
}

// Without a background that covers the screen, even an unchanged frame is drawn again whole.
TEST(Presenter, RedrawsAFrameWithoutACoveringBackgroundEveryTime)
{
    std::mt19937 random(9);
    Presenter presenter;
    FrameLayers frame = randomFrame(random);
    frame.backgroundCovers = false;
    // The first call would be whole in any case; the second and third are the ones that show the
    // rule.
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(trackFrame(presenter, frame).whole);
}

struct PresentationCase {
    const char* label;
    FrameChanges changes;
    // wholeNext is put into the presenter beforehand, while onlyWhole is passed along with the
    // call.
    bool wholeNext, onlyWhole;
    Presentation expected;
};

const FrameChanges noChange{};
const FrameChanges someRects{false, 2, {{0, 0, 8, 8}, {40, 40, 8, 8}}};
const FrameChanges everything{.whole = true};

// An owed whole present wins over what changed. A window that takes only whole frames turns a few
// areas into the whole, but still gets nothing when nothing changed.
const PresentationCase presentationCases[] = {
    {"nothing changed", noChange, false, false, Presentation::Nothing},
    {"nothing changed, a window that takes only whole frames", noChange, false, true, Presentation::Nothing},
    {"a few areas", someRects, false, false, Presentation::Rects},
    {"a few areas, a window that takes only whole frames", someRects, false, true, Presentation::Whole},
    {"the whole screen", everything, false, false, Presentation::Whole},
    {"nothing changed after an expose", noChange, true, false, Presentation::Whole},
    {"a few areas after an expose", someRects, true, false, Presentation::Whole},
};

TEST(Presenter, PresentsOnlyWhatChangedAndAllOfItAfterAnExpose)
{
    for (const PresentationCase& c : presentationCases) {
        SCOPED_TRACE(c.label);
        Presenter presenter;
        // Set in every case, because a new Presenter starts out owing a whole present.
        presenter.wholeNext = c.wholeNext;
        EXPECT_EQ(choosePresentation(presenter, c.changes, c.onlyWhole), c.expected);
        EXPECT_FALSE(presenter.wholeNext) << "a whole present is owed once only";
    }
}

TEST(Presenter, OwesAWholePresentFromTheStart)
{
    Presenter presenter;
    EXPECT_EQ(choosePresentation(presenter, noChange, false), Presentation::Whole);
    EXPECT_EQ(choosePresentation(presenter, noChange, false), Presentation::Nothing);
}

struct EventCase {
    const char* label;
    SDL_Event event;
    bool owesWhole;
};

SDL_Event activeEvent(Uint8 gain, Uint8 state)
{
    SDL_Event event{};
    event.active = {SDL_ACTIVEEVENT, gain, state};
    return event;
}

const EventCase eventCases[] = {
    {"the window exposed", bareEvent(SDL_VIDEOEXPOSE), true},
    {"the window shown again", activeEvent(1, SDL_APPACTIVE), true},
    {"the window given the input focus", activeEvent(1, SDL_APPINPUTFOCUS), true},
    {"the window hidden", activeEvent(0, SDL_APPACTIVE), false},
    {"a click", pressEvent(10, 10), false},
    {"a mouse motion", motionEvent(10, 10), false},
};

TEST(Presenter, OwesAWholePresentAfterTheWindowIsExposedOrRegained)
{
    for (const EventCase& c : eventCases) {
        SCOPED_TRACE(c.label);
        Presenter presenter;
        // Pays off the whole present owed from the start; otherwise wholeNext would already be
        // true and the events that owe nothing could not be told apart.
        choosePresentation(presenter, noChange, false);
        presenterNoteEvent(presenter, c.event);
        EXPECT_EQ(presenter.wholeNext, c.owesWhole);
    }
}

} // namespace

namespace {

// A scene that outgrows the frame's slots loses no memory and no pixel: such a frame is always drawn whole.
TEST(Presenter, AFrameToldMoreLayersThanItHoldsIsDrawnWhole)
{
    FrameLayers frame;
    frame.width = screenWidth;
    frame.height = screenHeight;
    frame.backgroundCovers = true;
    addFrameLayer(frame, {{0, 0, screenWidth, screenHeight}, &sources[0], 0});
    // With the background this adds maxFrameLayers + 2 layers, two more than there are slots.
    for (int slot = 1; slot < maxFrameLayers + 2; ++slot)
        addFrameLayer(frame, {{slot, slot, 4, 4}, &sources[1], slot});
    // The count stops one past the capacity, which is enough to mark the frame as overfull. The
    // content checked next equals its slot number, so the last slot still holds the layer first
    // put there.
    EXPECT_EQ(frame.count, maxFrameLayers + 1);
    EXPECT_EQ(frame.layers[maxFrameLayers - 1].content, maxFrameLayers - 1);
    Presenter presenter;
    // The first frame is whole anyway, so the same frame is tracked again: only the overflow can
    // make that one whole.
    trackFrame(presenter, frame);
    EXPECT_TRUE(trackFrame(presenter, frame).whole);
}

} // namespace
