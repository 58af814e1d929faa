// icon.cpp: the desktop icon, a ball on the centre spot of a little pitch, painted at every size, written as SVG
// and as the window's BMP.
#include "pictures.h"

#include "canvas.h"
#include "figures.h"
#include "image_files.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The drawing fills a square of 128 units; a picture of N pixels paints each unit N / 128 pixels wide.
constexpr int iconUnits = 128;
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int windowIconSize = 32;

struct Square {
    double inset, radius; // a square with rounded corners, inset from the icon's edges
};
struct Area {
    double left, top, right, bottom;
};

constexpr Square border{2, 24};
constexpr Square grass{5, 21};
constexpr Square touchLine{13, 4};
constexpr double touchLineInnerRadius = 2;
constexpr double middle = iconUnits / 2.0;
constexpr Area penaltyAreas[] = {{middle - 22, 14, middle + 22, 30}, {middle - 22, 98, middle + 22, 114}};
constexpr double centreCircle = 30;
constexpr double stripeTop = 4;
constexpr double stripeHeight = 15;

struct Oval {
    double centreX, centreY, radiusX, radiusY;
};

// The ball's shadow, cast toward the bottom right: under the full-size ball
// of 26 units it is offset by 5 and 8 units and 25 by 21 units large.
Oval shadowOf(double ballRadius)
{
    double r = ballRadius;
    return {middle + r * 5 / 26, middle + r * 8 / 26, r * 25 / 26, r * 21 / 26};
}

// What a picture of a given size draws: the full drawing from 48 pixels up
// (and in the SVG); smaller ones keep what still reads, with chalk lines one
// pixel wide on whole pixels, a larger ball, and below 32 pixels neither the
// centre circle nor the penalty areas.
struct Detail {
    double chalkWidth, ballRadius;
    bool markings, onWholePixels;
};

constexpr Detail fullDetail{3, 26, true, false};

Detail detailFor(int size)
{
    double unitsPerPixel = static_cast<double>(iconUnits) / size;
    if (size >= 48)
        return fullDetail;
    return {unitsPerPixel, std::max(fullDetail.ballRadius, 5 * unitsPerPixel), size >= 32, true};
}

const Colour borderGreen = rgb(30, 82, 36);
const Colour lightGrass = rgb(84, 164, 66);
const Colour darkGrass = rgb(70, 146, 56);
const Colour chalk = rgb(244, 248, 240, 0.92);
const Colour shadow = rgb(0, 0, 0, 0.3);

bool lightStripe(double y) { return static_cast<int>((y - stripeTop) / stripeHeight) % 2 == 0; }

Square touchLineInner(const Detail& d) { return {touchLine.inset + d.chalkWidth, touchLineInnerRadius}; }

Area halfwayLine(const Detail& d)
{
    return {touchLine.inset + 1, middle - d.chalkWidth / 2, iconUnits - touchLine.inset - 1, middle + d.chalkWidth / 2};
}

Area inner(const Area& a, const Detail& d)
{
    return {a.left + d.chalkWidth, a.top + d.chalkWidth, a.right - d.chalkWidth, a.bottom - d.chalkWidth};
}

// --- painted ----------------------------------------------------------------

struct Painter {
    Canvas& canvas;
    double scale; // pixels per unit
    Detail detail;
    // The pixel coordinate of an edge.
    double edge(double units) const { return detail.onWholePixels ? std::round(units * scale) : units * scale; }
};

Shape squareShape(const Painter& p, const Square& s)
{
    double near = p.edge(s.inset), far = p.edge(iconUnits - s.inset);
    return roundedRectShape(near, near, far, far, s.radius * p.scale);
}

Shape areaShape(const Painter& p, const Area& a)
{
    return rectShape(p.edge(a.left), p.edge(a.top), p.edge(a.right), p.edge(a.bottom));
}

void paintMarkings(const Painter& p)
{
    double scale = p.scale;
    fillShape(p.canvas, ringShape(middle * scale, middle * scale, centreCircle * scale, p.detail.chalkWidth * scale),
              chalk);
    for (const Area& area : penaltyAreas)
        fillShape(p.canvas, shapeMinus(areaShape(p, area), areaShape(p, inner(area, p.detail))), chalk);
}

void paintPitch(const Painter& p)
{
    double scale = p.scale;
    fillShape(p.canvas, squareShape(p, border), borderGreen);
    fillShape(p.canvas, squareShape(p, grass),
              [scale](double, double y) { return lightStripe(y / scale) ? lightGrass : darkGrass; });
    fillShape(p.canvas, shapeMinus(squareShape(p, touchLine), squareShape(p, touchLineInner(p.detail))), chalk);
    fillShape(p.canvas, areaShape(p, halfwayLine(p.detail)), chalk);
    if (p.detail.markings)
        paintMarkings(p);
}

Canvas paintIcon(int size)
{
    Canvas canvas = makeCanvas(size, size, Colour{0, 0, 0, 0});
    Painter painter{canvas, static_cast<double>(size) / iconUnits, detailFor(size)};
    paintPitch(painter);
    Oval o = shadowOf(painter.detail.ballRadius);
    double scale = painter.scale;
    fillShape(canvas, ellipseShape(o.centreX * scale, o.centreY * scale, o.radiusX * scale, o.radiusY * scale), shadow);
    drawBall(canvas, middle * scale, middle * scale, painter.detail.ballRadius * scale);
    return canvas;
}

// --- as SVG -------------------------------------------------------------------

std::string n(double value) { return svgNumber(value); }

std::string rectAttributes(const Area& a)
{
    return "x=\"" + n(a.left) + "\" y=\"" + n(a.top) + "\" width=\"" + n(a.right - a.left) + "\" height=\"" +
           n(a.bottom - a.top) + "\"";
}

std::string squareElement(const Square& s, const std::string& paint, const char* indent)
{
    Area box{s.inset, s.inset, iconUnits - s.inset, iconUnits - s.inset};
    return indent + std::string("<rect ") + rectAttributes(box) + " rx=\"" + n(s.radius) + "\"" +
           (paint.empty() ? "" : " " + paint) + "/>\n";
}

// The outline of a rounded square, clockwise, for paths that cut one shape out of another.
std::string squarePath(const Square& s)
{
    double a = s.inset, b = iconUnits - s.inset, r = s.radius;
    std::string arc = " A" + n(r) + "," + n(r) + " 0 0 1 ";
    return "M" + n(a + r) + "," + n(a) + " H" + n(b - r) + arc + n(b) + "," + n(a + r) + " V" + n(b - r) + arc +
           n(b - r) + "," + n(b) + " H" + n(a + r) + arc + n(a) + "," + n(b - r) + " V" + n(a + r) + arc + n(a + r) +
           "," + n(a) + " Z";
}

std::string areaPath(const Area& a)
{
    return "M" + n(a.left) + "," + n(a.top) + " H" + n(a.right) + " V" + n(a.bottom) + " H" + n(a.left) + " Z";
}

std::string chalkPath(const std::string& path)
{
    return "  <path " + svgPaint("fill", chalk) + " fill-rule=\"evenodd\" d=\"" + path + "\"/>\n";
}

std::string grassStripes()
{
    std::string stripes = "  <clipPath id=\"grass\">\n" + squareElement(grass, "", "    ") + "  </clipPath>\n" +
                          "  <g clip-path=\"url(#grass)\">\n";
    for (double top = stripeTop; top < iconUnits - grass.inset; top += stripeHeight) {
        Area stripe{grass.inset, top, iconUnits - grass.inset, top + stripeHeight};
        stripes += "    <rect " + rectAttributes(stripe) + " " +
                   svgPaint("fill", lightStripe(top) ? lightGrass : darkGrass) + "/>\n";
    }
    return stripes + "  </g>\n";
}

std::string pitchSvg()
{
    const Detail& d = fullDetail;
    std::string svg = squareElement(border, svgPaint("fill", borderGreen), "  ") + grassStripes() +
                      chalkPath(squarePath(touchLine) + " " + squarePath(touchLineInner(d))) + "  <rect " +
                      rectAttributes(halfwayLine(d)) + " " + svgPaint("fill", chalk) + "/>\n" + "  <circle cx=\"" +
                      n(middle) + "\" cy=\"" + n(middle) + "\" r=\"" + n(centreCircle) + "\" fill=\"none\" " +
                      svgPaint("stroke", chalk) + " stroke-width=\"" + n(d.chalkWidth) + "\"/>\n";
    for (const Area& area : penaltyAreas)
        svg += chalkPath(areaPath(area) + " " + areaPath(inner(area, d)));
    return svg;
}

void writeIconSvg(const std::string& path)
{
    Oval o = shadowOf(fullDetail.ballRadius);
    std::string shadowElement = "  <ellipse cx=\"" + n(o.centreX) + "\" cy=\"" + n(o.centreY) + "\" rx=\"" +
                                n(o.radiusX) + "\" ry=\"" + n(o.radiusY) + "\" " + svgPaint("fill", shadow) + "/>\n";
    writeSvg(path, iconUnits, pitchSvg() + shadowElement + ballSvg(middle, middle, fullDetail.ballRadius));
}

} // namespace

void writeIcons(const std::string& iconFolder)
{
    for (int size : iconSizes) {
        std::string side = std::to_string(size);
        writePng(iconFolder + "/" + side + "x" + side + "/tarvolo.png", paintIcon(size));
    }
    writeIconSvg(iconFolder + "/scalable/tarvolo.svg");
}

// SDL 1.2 takes a window icon only as a surface, and loads only BMP: the drawing at the size its
// documentation asks for, keyed like a sprite, as its rounded corners are transparent.
void writeWindowIcon(const std::string& path) { writeKeyedBmp(path, paintIcon(windowIconSize)); }
