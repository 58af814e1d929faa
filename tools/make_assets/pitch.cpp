// pitch.cpp: the striped pitch with its white markings, lined up with where the game draws the goals.
#include "pictures.h"

#include "canvas.h"
#include "image_files.h"
#include "layout.h"
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double stripeHeight = 40.0;
constexpr double fieldRight = pitchWidth - sideLine;
constexpr double fieldBottom = bottomGoalLine + lineWidth;
constexpr double penaltyAreaHalfWidth = 150.0;
constexpr double penaltyAreaDepth = 100.0;
constexpr double goalAreaHalfWidth = 95.0;
constexpr double goalAreaDepth = 35.0;
constexpr double penaltySpotDistance = 70.0;
constexpr double penaltyArcRadius = 50.0;
constexpr double centreCircleRadius = 60.0;
constexpr double cornerArcRadius = 9.0;

const Colour lightStripe = rgb(78, 154, 62);
const Colour darkStripe = rgb(66, 137, 53);
// Behind the goal lines the grass is darker and plain, so the scoreboard stays readable.
const Colour runOff = rgb(44, 100, 42);
const Colour lineColour = rgb(244, 248, 240, 0.93);

bool onField(double x, double y) { return x >= sideLine && x < fieldRight && y >= topGoalLine && y < fieldBottom; }

// Mown stripes across the pitch, symmetric about the halfway line.
Colour grassAt(int x, int y)
{
    double cx = x + 0.5, cy = y + 0.5;
    if (!onField(cx, cy))
        return runOff;
    long band = std::lround(std::floor((cy - pitchCentreY) / stripeHeight + 0.5));
    return band % 2 == 0 ? lightStripe : darkStripe;
}

// Fine grain per pixel plus a slow mottling, so the grass is not flat paint.
void paintGrass(Canvas& canvas)
{
    NoiseSource noise{0x63616d706fULL};
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            double mottle = 0.025 * std::sin(x * 0.047 + y * 0.031) * std::sin(y * 0.063 - x * 0.021);
            double grain = 0.03 * nextNoise(noise);
            pixelAt(canvas, x, y) = shadeColour(grassAt(x, y), 1.0 + mottle + grain);
        }
    }
}

// A rectangle of lines whose outer edge is the given box.
void drawLineBox(Canvas& canvas, double left, double top, double right, double bottom)
{
    fillShape(canvas, rectShape(left, top, right, top + lineWidth), lineColour);
    fillShape(canvas, rectShape(left, bottom - lineWidth, right, bottom), lineColour);
    fillShape(canvas, rectShape(left, top + lineWidth, left + lineWidth, bottom - lineWidth), lineColour);
    fillShape(canvas, rectShape(right - lineWidth, top + lineWidth, right, bottom - lineWidth), lineColour);
}

void drawRing(Canvas& canvas, double cx, double cy, double radius, const InsideTest& keep)
{
    fillShape(canvas, clipShape(ringShape(cx, cy, radius, lineWidth), keep), lineColour);
}

void drawHalfway(Canvas& canvas)
{
    fillShape(canvas, rectShape(sideLine, pitchCentreY - 1, fieldRight, pitchCentreY + 1), lineColour);
    drawRing(canvas, pitchCentreX, pitchCentreY, centreCircleRadius, [](double, double) { return true; });
    fillShape(canvas, circleShape(pitchCentreX, pitchCentreY, 3.0), lineColour);
}

// One end's areas, spot and arc. `toward` is +1 at the top end (the field lies
// below the goal line) and -1 at the bottom end.
void drawPenaltyEnd(Canvas& canvas, double goalLineEdge, double toward)
{
    auto box = [&](double halfWidth, double depth) {
        double inner = goalLineEdge + toward * depth;
        drawLineBox(canvas, pitchCentreX - halfWidth, std::min(goalLineEdge, inner), pitchCentreX + halfWidth,
                    std::max(goalLineEdge, inner));
    };
    box(penaltyAreaHalfWidth, penaltyAreaDepth);
    box(goalAreaHalfWidth, goalAreaDepth);
    double spotY = goalLineEdge + toward * penaltySpotDistance;
    fillShape(canvas, circleShape(pitchCentreX, spotY, 2.5), lineColour);
    double areaEdge = goalLineEdge + toward * penaltyAreaDepth;
    drawRing(canvas, pitchCentreX, spotY, penaltyArcRadius,
             [areaEdge, toward](double, double y) { return (y - areaEdge) * toward > 0; });
}

void drawCornerArcs(Canvas& canvas)
{
    double left = sideLine + 1, right = fieldRight - 1, top = topGoalLine + 1, bottom = fieldBottom - 1;
    for (double cx : {left, right}) {
        for (double cy : {top, bottom}) {
            drawRing(canvas, cx, cy, cornerArcRadius, [cx, cy](double x, double y) {
                return (x - cx) * (pitchCentreX - cx) > 0 && (y - cy) * (pitchCentreY - cy) > 0;
            });
        }
    }
}

} // namespace

void writePitch(const std::string& path)
{
    Canvas canvas = makeCanvas(pitchWidth, pitchHeight, runOff);
    paintGrass(canvas);
    drawLineBox(canvas, sideLine, topGoalLine, fieldRight, fieldBottom);
    drawHalfway(canvas);
    drawPenaltyEnd(canvas, topGoalLine, +1);
    drawPenaltyEnd(canvas, fieldBottom, -1);
    drawCornerArcs(canvas);
    writeOpaqueBmp(path, canvas);
}
