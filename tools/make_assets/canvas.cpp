// canvas.cpp: supersampled shape filling and sprite masking for the asset generator.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws shapes onto a premultiplied canvas and turns the result into hard-edged sprite pixels. A
// shape pairs a pixel box with an inside test; filling clips the box to the canvas, tests a grid
// of samples in each remaining pixel and blends the averaged paint by the share of samples that
// hit. Later fills cover earlier ones, so the order of calls matters. Sprite conversion comes
// after the drawing, and outlining and flipping then work on the converted pixels.
constexpr int samplesPerAxis = 4;

Box boundingBox(double left, double top, double right, double bottom)
{
    // The box may be loose but never tight, since pixels outside it are not sampled. Edges at 3.0
    // and 7.0 give 3 and an exclusive 8, so pixels 3 to 7 are tested.
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}

Box clipBox(const Box& box, const Canvas& canvas)
{
    // A box wholly off the canvas comes out with its right at or before its left, or likewise
    // vertically, so the fill loops do not run.
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, canvas.width),
            std::min(box.bottom, canvas.height)};
}

double distanceToSegment(double x, double y, double fromX, double fromY, double toX, double toY)
{
    double dx = toX - fromX, dy = toY - fromY;
    double lengthSquared = dx * dx + dy * dy;
    // Position of the nearest point along the line, 0 at the start and 1 at the end. A segment of
    // no length uses its start point, which avoids dividing by zero.
    double t = lengthSquared > 0 ? ((x - fromX) * dx + (y - fromY) * dy) / lengthSquared : 0;
    // Holding t within the segment is what gives a capsule its round ends.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (fromX + t * dx), y - (fromY + t * dy));
}

// Averages the paint over the samples of one pixel that lie inside the shape.
bool samplePixel(const Shape& shape, const Paint& paint, int x, int y, Colour& average, double& coverage)
{
    Colour sum{0, 0, 0, 0};
    int inside = 0;
    for (int j = 0; j < samplesPerAxis; ++j) {
        for (int i = 0; i < samplesPerAxis; ++i) {
            // Samples sit at the centres of a 4 by 4 grid: offsets 0.125, 0.375, 0.625 and 0.875.
            double sx = x + (i + 0.5) / samplesPerAxis, sy = y + (j + 0.5) / samplesPerAxis;
            if (!shape.inside(sx, sy))
                continue;
            Colour c = paint(sx, sy);
            sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue, sum.alpha + c.alpha};
            ++inside;
        }
    }
    // The outputs stay unset here, so the caller may read them only after a true result.
    if (inside == 0)
        return false;
    // Dividing by the hits rather than all 16 samples keeps edge colours at full strength;
    // coverage alone carries the thinning. Four hits give a coverage of 0.25.
    average = {sum.red / inside, sum.green / inside, sum.blue / inside, sum.alpha / inside};
    coverage = static_cast<double>(inside) / (samplesPerAxis * samplesPerAxis);
    return true;
}

bool opaqueNeighbour(const std::vector<SpritePixel>& pixels, int width, int height, int x, int y)
{
    // The centre pixel is tested too, which does not matter to outlineSprite because it asks only
    // about pixels that are not opaque.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < width && ny < height && pixels[ny * width + nx].opaque)
                return true;
        }
    }
    return false;
}

} // namespace

Colour rgb(int red, int green, int blue, double alpha) { return {red / 255.0, green / 255.0, blue / 255.0, alpha}; }

Colour mixColours(const Colour& from, const Colour& to, double amount)
{
    auto mix = [amount](double a, double b) { return a + (b - a) * amount; };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), mix(from.alpha, to.alpha)};
}

Colour shadeColour(const Colour& colour, double factor)
{
    auto shade = [factor](double c) { return std::clamp(c * factor, 0.0, 1.0); };
    return {shade(colour.red), shade(colour.green), shade(colour.blue), colour.alpha};
}

Canvas makeCanvas(int width, int height, const Colour& fill)
{
    // The fill arrives as straight colour and must be multiplied by its alpha to match what
    // blendPixel expects to find.
    Colour premultiplied{fill.red * fill.alpha, fill.green * fill.alpha, fill.blue * fill.alpha, fill.alpha};
    return {width, height, std::vector<Colour>(static_cast<size_t>(width) * height, premultiplied)};
}

// Rows are stored one after another from the top. There is no bounds check, so the caller must
// pass a position on the canvas.
Colour& pixelAt(Canvas& canvas, int x, int y) { return canvas.pixels[static_cast<size_t>(y) * canvas.width + x]; }

const Colour& pixelAt(const Canvas& canvas, int x, int y)
{
    return canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
}

Colour straightColour(const Colour& p)
{
    if (p.alpha <= 0)
        return p;
    return {p.red / p.alpha, p.green / p.alpha, p.blue / p.alpha, p.alpha};
}

Shape circleShape(double cx, double cy, double r)
{
    // Captured by value, because the test outlives this call.
    return {boundingBox(cx - r, cy - r, cx + r, cy + r),
            [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }};
}

Shape ellipseShape(double cx, double cy, double rx, double ry)
{
    return {boundingBox(cx - rx, cy - ry, cx + rx, cy + ry), [=](double x, double y) {
                double u = (x - cx) / rx, v = (y - cy) / ry;
                return u * u + v * v <= 1.0;
            }};
}

Shape ringShape(double cx, double cy, double r, double thickness)
{
    // The band is centred on r: a radius of 10 and a thickness of 2 fill from 9 to 11.
    double outer = r + thickness / 2;
    return {boundingBox(cx - outer, cy - outer, cx + outer, cy + outer),
            [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) <= thickness / 2; }};
}

Shape rectShape(double left, double top, double right, double bottom)
{
    // Left and top are inside, right and bottom are not, so two rectangles sharing an edge never
    // both claim a sample.
    return {boundingBox(left, top, right, bottom),
            [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; }};
}

Shape roundedRectShape(double left, double top, double right, double bottom, double r)
{
    return {boundingBox(left, top, right, bottom), [=](double x, double y) {
                // How far the point lies beyond the inner rectangle, zero between its sides. With
                // left and top 0 and r 4, the point (1, 1) gives 3 and 3, and 18 exceeds 16, so
                // the corner is cut there.
                double dx = std::max({left + r - x, 0.0, x - (right - r)});
                double dy = std::max({top + r - y, 0.0, y - (bottom - r)});
                return x >= left && x < right && y >= top && y < bottom && dx * dx + dy * dy <= r * r;
            }};
}

Shape capsuleShape(double fromX, double fromY, double toX, double toY, double r)
{
    return {boundingBox(std::min(fromX, toX) - r, std::min(fromY, toY) - r, std::max(fromX, toX) + r,
                        std::max(fromY, toY) + r),
            [=](double x, double y) { return distanceToSegment(x, y, fromX, fromY, toX, toY) <= r; }};
}

Shape clipShape(const Shape& shape, const InsideTest& keep)
{
    InsideTest inside = shape.inside;
    // The old box still bounds the result, since a further test can only remove points.
    return {shape.box, [inside, keep](double x, double y) { return inside(x, y) && keep(x, y); }};
}

Shape shapeMinus(const Shape& shape, const Shape& cut)
{
    InsideTest removed = cut.inside;
    return clipShape(shape, [removed](double x, double y) { return !removed(x, y); });
}

void blendPixel(Canvas& canvas, int x, int y, const Colour& c, double coverage)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return;
    // Source-over blending: the incoming colour is straight and is scaled by a, while the stored
    // one is already premultiplied. Opaque white at coverage 0.5 over opaque black gives 0.5 in
    // each colour channel and alpha 1.
    double a = c.alpha * coverage;
    Colour& d = pixelAt(canvas, x, y);
    d = {c.red * a + d.red * (1 - a), c.green * a + d.green * (1 - a), c.blue * a + d.blue * (1 - a),
         a + d.alpha * (1 - a)};
}

void fillShape(Canvas& canvas, const Shape& shape, const Paint& paint)
{
    Box box = clipBox(shape.box, canvas);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            Colour average;
            double coverage;
            if (samplePixel(shape, paint, x, y, average, coverage))
                blendPixel(canvas, x, y, average, coverage);
        }
    }
}

void fillShape(Canvas& canvas, const Shape& shape, const Colour& colour)
{
    fillShape(canvas, shape, [colour](double, double) { return colour; });
}

uint8_t toByte(double channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0)); }

std::vector<SpritePixel> spritePixels(const Canvas& canvas)
{
    std::vector<SpritePixel> result;
    result.reserve(canvas.pixels.size());
    for (const Colour& p : canvas.pixels) {
        Colour c = straightColour(p);
        // Dividing out alpha first gives a half-covered edge pixel on a transparent canvas the
        // shape's own colour, not a darkened one.
        result.push_back({p.alpha >= 0.5, toByte(c.red), toByte(c.green), toByte(c.blue)});
    }
    return result;
}

void outlineSprite(std::vector<SpritePixel>& pixels, int width, int height, const Colour& colour)
{
    // Neighbours are read from the untouched pixels while ink goes into the copy; otherwise fresh
    // ink would count as opaque and the outline would spread.
    std::vector<SpritePixel> ringed = pixels;
    SpritePixel ink{true, toByte(colour.red), toByte(colour.green), toByte(colour.blue)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!pixels[y * width + x].opaque && opaqueNeighbour(pixels, width, height, x, y)) {
                ringed[y * width + x] = ink;
            }
        }
    }
    pixels = ringed;
}

void flipSpriteVertically(std::vector<SpritePixel>& pixels, int width, int height)
{
    // Stopping at half the height avoids swapping rows back. With 5 rows, 0 swaps with 4 and 1
    // with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * width, pixels.begin() + (y + 1) * width,
                         pixels.begin() + (height - 1 - y) * width);
    }
}
