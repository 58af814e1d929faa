// canvas.h: a floating-point RGBA drawing surface with supersampled shapes, the generator's paint box.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Straight (not premultiplied) colour, each channel 0 to 1.
struct Colour {
    double red, green, blue, alpha;
};

Colour rgb(int red, int green, int blue, double alpha = 1.0);
Colour mixColours(const Colour& from, const Colour& to, double amount);
Colour shadeColour(const Colour& colour, double factor);

// Pixels hold premultiplied colour, so compositing is one multiply-add.
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
};

Canvas makeCanvas(int width, int height, const Colour& fill);
Colour& pixelAt(Canvas& canvas, int x, int y);
const Colour& pixelAt(const Canvas& canvas, int x, int y);
// The straight colour of a pixel, or the colour itself where it is transparent.
Colour straightColour(const Colour& premultiplied);

// A shape is an inside test on continuous coordinates (pixel (x, y) covers
// [x, x + 1) x [y, y + 1)) together with a pixel box that bounds it.
struct Box {
    int left, top, right, bottom; // right and bottom exclusive
};
using InsideTest = std::function<bool(double x, double y)>;
struct Shape {
    Box box;
    InsideTest inside;
};
using Paint = std::function<Colour(double x, double y)>;

Shape circleShape(double centreX, double centreY, double radius);
Shape ellipseShape(double centreX, double centreY, double radiusX, double radiusY);
Shape ringShape(double centreX, double centreY, double radius, double thickness);
Shape rectShape(double left, double top, double right, double bottom);
Shape roundedRectShape(double left, double top, double right, double bottom, double radius);
Shape capsuleShape(double fromX, double fromY, double toX, double toY, double radius);
// Points of a shape that also pass another test (for clipping one shape by another).
Shape clipShape(const Shape& shape, const InsideTest& keep);
Shape shapeMinus(const Shape& shape, const Shape& cut);

// Composites a paint over the canvas wherever the shape covers it, 4 x 4 samples a pixel.
void fillShape(Canvas& canvas, const Shape& shape, const Paint& paint);
void fillShape(Canvas& canvas, const Shape& shape, const Colour& colour);
// Composites a colour over one pixel with the given coverage (0 to 1).
void blendPixel(Canvas& canvas, int x, int y, const Colour& colour, double coverage);

// Pixels of a keyed sprite: opaque where a shape covers at least half of the
// pixel, then coloured by the shapes alone so no edge blends toward the key.
struct SpritePixel {
    bool opaque;
    uint8_t red, green, blue;
};
std::vector<SpritePixel> spritePixels(const Canvas& canvas);
// Rings every opaque area of a sprite with one pixel of the given colour.
void outlineSprite(std::vector<SpritePixel>& pixels, int width, int height, const Colour& colour);
void flipSpriteVertically(std::vector<SpritePixel>& pixels, int width, int height);

uint8_t toByte(double channel);
