// presenter.h: which parts of the screen a frame changes, and how to present them.
//
// A frame is told as a fixed list of layers, slot for slot the same from one
// frame to the next: where each picture or text lands and what it shows.
// trackFrame compares a frame's layers with those of the frame before it and
// reports, for every slot that changed, its old and its new area (widened to
// columns of 8 pixels), merged to at most maxChangedRects rectangles inside
// the screen; or the whole screen for the first frame, a frame whose first
// layer does not cover the screen, one of another size or shape, or one that
// changed for the most part. choosePresentation turns that into what to show;
// after presenterNoteEvent saw the window exposed or given back, the next
// presentation is whole. No window calls here.
#pragma once

#include <SDL.h>
#include <cstdint>

// Few enough that presenting them stays one cheap call, enough that sprites
// far apart are not merged into one band across the screen.
constexpr int maxChangedRects = 8;
constexpr int maxFrameLayers = 24;

// A screen area in pixels; it may reach past the screen's edges.
struct LayerArea {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// One picture or text. The same source and content in the same area always
// draw the same pixels; a null source draws nothing.
struct FrameLayer {
    LayerArea area;
    const void* source = nullptr;
    int64_t content = 0;
};

struct FrameLayers {
    int width = 0, height = 0;     // the screen's
    bool backgroundCovers = false; // the first layer paints every pixel of the screen opaquely
    int count = 0;
    FrameLayer layers[maxFrameLayers];
};

struct FrameChanges {
    bool whole = false; // all of the screen; rects are then unused
    int count = 0;      // rectangles that changed; 0 and not whole: nothing did
    SDL_Rect rects[maxChangedRects]{};
};

enum class Presentation { Nothing, Rects, Whole };

struct Presenter {
    FrameLayers shown; // the layers of the last frame tracked
    bool holdsFrame = false;
    bool wholeNext = true; // nothing presented yet, or the window lost what it showed
};

// Appends `layer` as the frame's next slot. A frame told more layers than it
// holds keeps the first maxFrameLayers and counts one past them, so that it is
// never compared slot by slot and is drawn whole.
void addFrameLayer(FrameLayers& frame, const FrameLayer& layer);

// The areas in which `frame` differs from the last frame tracked; remembers `frame`.
FrameChanges trackFrame(Presenter& presenter, const FrameLayers& frame);

// How to show a frame with `changes`: whole when wholeNext is set (which it
// clears), or, when the window takes only whole presents, on any change.
Presentation choosePresentation(Presenter& presenter, const FrameChanges& changes, bool onlyWhole);

// Whether the window got back what it had lost: exposed, or regained.
bool windowUncovered(const SDL_Event& event);

// Notes an event taken from the window system: after windowUncovered, the next presentation is whole.
void presenterNoteEvent(Presenter& presenter, const SDL_Event& event);
