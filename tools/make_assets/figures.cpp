// figures.cpp: the footballer and the ball of the game's pictures.
#include "figures.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// --- the ball -------------------------------------------------------------

struct Vector3 {
    double x, y, z;
};

double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 normalised(const Vector3& v)
{
    double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// The twelve pentagons of a football sit over the corners of an icosahedron,
// the twenty hexagons over its faces.
struct BallPattern {
    std::array<Vector3, 12> pentagons;
    std::vector<Vector3> hexagons;
    double pentagonDistance, hexagonDistance;
};

std::array<Vector3, 12> icosahedronCorners()
{
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    std::array<Vector3, 12> corners;
    int n = 0;
    for (double a : {-1.0, 1.0}) {
        for (double b : {-phi, phi}) {
            corners[n++] = {0, a, b};
            corners[n++] = {a, b, 0};
            corners[n++] = {b, 0, a};
        }
    }
    return corners;
}

bool adjacent(const Vector3& a, const Vector3& b)
{
    Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::abs(dot(d, d) - 4.0) < 1e-6; // the icosahedron's edges are 2 long
}

// Faces and plane distances of the icosahedron cut off a third of the way along every edge.
BallPattern makeBallPattern()
{
    std::array<Vector3, 12> corners = icosahedronCorners();
    BallPattern pattern{};
    for (size_t i = 0; i < 12; ++i)
        pattern.pentagons[i] = normalised(corners[i]);
    for (size_t i = 0; i < 12; ++i)
        for (size_t j = i + 1; j < 12; ++j)
            for (size_t k = j + 1; k < 12; ++k)
                if (adjacent(corners[i], corners[j]) && adjacent(corners[j], corners[k]) &&
                    adjacent(corners[i], corners[k])) {
                    const Vector3 &a = corners[i], &b = corners[j], &c = corners[k];
                    pattern.hexagons.push_back(normalised({a.x + b.x + c.x, a.y + b.y + c.y, a.z + b.z + c.z}));
                }
    const Vector3 &a = corners[0], &b = corners[1];
    Vector3 cut{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3, a.z + (b.z - a.z) / 3};
    pattern.pentagonDistance = dot(pattern.pentagons[0], cut);
    pattern.hexagonDistance =
        dot(normalised({a.x + b.x + corners[2].x, a.y + b.y + corners[2].y, a.z + b.z + corners[2].z}), cut);
    return pattern;
}

// Which face a direction from the ball's centre passes through first, and by how
// much it beats the runner-up (small near a seam).
struct FaceHit {
    bool pentagon;
    double margin;
};

FaceHit faceHit(const BallPattern& pattern, const Vector3& p)
{
    double best = 0, second = 0;
    bool pentagon = false;
    auto offer = [&](double reach, bool isPentagon) {
        if (reach > best)
            second = best, best = reach, pentagon = isPentagon;
        else if (reach > second)
            second = reach;
    };
    for (const Vector3& v : pattern.pentagons)
        offer(dot(p, v) / pattern.pentagonDistance, true);
    for (const Vector3& h : pattern.hexagons)
        offer(dot(p, h) / pattern.hexagonDistance, false);
    return {pentagon, best - second};
}

// Turns the ball so one pentagon faces the viewer, then tilts it a little.
Vector3 turnBall(const Vector3& p)
{
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    double tilt = std::atan2(1.0, phi) + 0.35, spin = 0.4;
    Vector3 q{p.x, p.y * std::cos(tilt) - p.z * std::sin(tilt), p.y * std::sin(tilt) + p.z * std::cos(tilt)};
    return {q.x * std::cos(spin) - q.y * std::sin(spin), q.x * std::sin(spin) + q.y * std::cos(spin), q.z};
}

Colour leatherAt(const BallPattern& pattern, const Vector3& surface, double radius)
{
    FaceHit hit = faceHit(pattern, turnBall(surface));
    bool seamsShow = radius >= 12.0;
    if (seamsShow && hit.margin < 0.5 / radius)
        return rgb(110, 110, 116);
    return hit.pentagon ? rgb(28, 28, 32) : rgb(250, 250, 248);
}

Colour ballColourAt(const BallPattern& pattern, double dx, double dy, double radius)
{
    double z = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
    Vector3 surface{dx, dy, z};
    Vector3 light = normalised({-0.45, -0.55, 0.7});
    double diffuse = 0.55 + 0.45 * std::max(0.0, dot(surface, light));
    double shine = std::pow(std::max(0.0, dot(normalised({light.x, light.y, light.z + 1.0}), surface)), 24.0);
    Colour lit = shadeColour(leatherAt(pattern, surface, radius), diffuse);
    lit = mixColours(lit, rgb(255, 255, 255), 0.45 * shine);
    double rim = std::sqrt(dx * dx + dy * dy);
    return rim > 1.0 - 1.1 / radius ? mixColours(lit, rgb(40, 40, 44), 0.8) : lit;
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

void drawBall(Canvas& canvas, double centreX, double centreY, double radius)
{
    BallPattern pattern = makeBallPattern();
    fillShape(canvas, circleShape(centreX, centreY, radius), [&pattern, centreX, centreY, radius](double x, double y) {
        return ballColourAt(pattern, (x - centreX) / radius, (y - centreY) / radius, radius);
    });
}
