// figures.h: the footballer and the ball, drawn at any place and scale so sprites, intro and icon share them.
#pragma once

#include "canvas.h"

#include <string>

struct Kit {
    Colour shirt, shorts, socks, skin, hair;
};

extern const Kit redKit;
extern const Kit yellowKit;

enum class Facing { Up, Down };

// A footballer seen from above in a square of 30 units, its top-left corner at
// (left, top) and each unit `scale` pixels: head, shoulders, arms and a running stride.
void drawFootballer(Canvas& canvas, const Kit& kit, Facing facing, double left, double top, double scale);

// A leather ball seen from above with its black pentagons; seams are drawn
// only where the ball is large enough for them to show.
void drawBall(Canvas& canvas, double centreX, double centreY, double radius);
// The same ball as SVG elements, in user units; one per document, as its clip
// and gradients are named "ball", "ball-light" and "ball-shine".
std::string ballSvg(double centreX, double centreY, double radius);
