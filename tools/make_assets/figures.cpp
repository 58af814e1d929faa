// figures.cpp: the footballer of the game's pictures.
#include "figures.h"

#include <array>

const Kit redKit{rgb(212, 34, 40), rgb(240, 240, 240), rgb(200, 28, 34), rgb(232, 182, 142), rgb(58, 38, 22)};
const Kit yellowKit{rgb(252, 210, 40), rgb(30, 52, 136), rgb(246, 200, 34), rgb(178, 122, 84), rgb(122, 80, 40)};

namespace {

const Colour bootColour = rgb(34, 34, 40);

// Places a point given in the footballer's own 30-unit square, mirrored top to
// bottom for a player who faces down the screen.
struct FigureFrame {
    double left, top, scale;
    bool mirrored;
    double x(double u) const { return left + u * scale; }
    double y(double v) const { return top + (mirrored ? 30.0 - v : v) * scale; }
    double size(double d) const { return d * scale; }
};

// Light falls from the top-left of the screen, whichever way the player faces.
Paint litFrom(const Colour& colour, const FigureFrame& frame)
{
    return [colour, frame](double x, double y) {
        double across = ((x - frame.left) + (y - frame.top)) / frame.size(60.0);
        return shadeColour(colour, 1.18 - 0.42 * across);
    };
}

void fillEllipse(Canvas& canvas, const FigureFrame& f, double u, double v, double ru, double rv, const Paint& paint)
{
    fillShape(canvas, ellipseShape(f.x(u), f.y(v), f.size(ru), f.size(rv)), paint);
}

void fillLimb(Canvas& canvas, const FigureFrame& f, std::array<double, 4> ends, double r, const Paint& paint)
{
    fillShape(canvas, capsuleShape(f.x(ends[0]), f.y(ends[1]), f.x(ends[2]), f.y(ends[3]), f.size(r)), paint);
}

// Mid-stride: the left foot reaches forward while the right pushes off behind.
void drawLegs(Canvas& canvas, const Kit& kit, const FigureFrame& f)
{
    fillLimb(canvas, f, {11.4, 15.0, 10.8, 6.0}, 2.0, litFrom(kit.socks, f));
    fillEllipse(canvas, f, 10.7, 4.4, 2.2, 2.7, litFrom(bootColour, f));
    fillLimb(canvas, f, {18.6, 18.0, 19.2, 24.0}, 2.0, litFrom(kit.socks, f));
    fillEllipse(canvas, f, 19.3, 25.9, 2.2, 2.7, litFrom(bootColour, f));
    fillEllipse(canvas, f, 15.0, 19.2, 7.0, 4.6, litFrom(kit.shorts, f));
}

// The arms swing against the legs: right arm forward, left arm back.
void drawArms(Canvas& canvas, const Kit& kit, const FigureFrame& f)
{
    fillLimb(canvas, f, {23.6, 14.0, 25.6, 8.4}, 1.8, litFrom(kit.skin, f));
    fillLimb(canvas, f, {23.0, 14.6, 24.5, 11.4}, 2.5, litFrom(kit.shirt, f));
    fillLimb(canvas, f, {6.4, 15.8, 4.6, 21.4}, 1.8, litFrom(kit.skin, f));
    fillLimb(canvas, f, {6.9, 15.2, 5.7, 18.4}, 2.5, litFrom(kit.shirt, f));
}

void drawTorso(Canvas& canvas, const Kit& kit, const FigureFrame& f)
{
    fillEllipse(canvas, f, 15.0, 15.2, 11.0, 6.1, litFrom(kit.shirt, f));
}

// The face shows only as a crescent at the front: from above one sees the hair.
void drawHead(Canvas& canvas, const Kit& kit, const FigureFrame& f)
{
    Shape head = circleShape(f.x(15.0), f.y(14.4), f.size(4.6));
    fillShape(canvas, head, litFrom(kit.skin, f));
    Shape hair = clipShape(circleShape(f.x(15.0), f.y(15.5), f.size(4.4)), head.inside);
    fillShape(canvas, hair, litFrom(kit.hair, f));
    // The sheen on the hair sits toward the light, above and left of the crown.
    double crownX = f.x(15.0), crownY = f.y(15.5);
    fillShape(canvas, circleShape(crownX - f.size(1.4), crownY - f.size(1.5), f.size(1.2)), shadeColour(kit.hair, 1.8));
}

} // namespace

void drawFootballer(Canvas& canvas, const Kit& kit, Facing facing, double left, double top, double scale)
{
    FigureFrame frame{left, top, scale, facing == Facing::Down};
    drawLegs(canvas, kit, frame);
    drawArms(canvas, kit, frame);
    drawTorso(canvas, kit, frame);
    drawHead(canvas, kit, frame);
}
