// ball.cpp: the leather ball, painted pixel by pixel or written as SVG, from one pattern and one light.
#include "figures.h"

#include "image_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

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

const Colour pentagonLeather = rgb(28, 28, 32);
const Colour hexagonLeather = rgb(250, 250, 248);
const Colour seamColour = rgb(110, 110, 116);
const Colour rimColour = rgb(40, 40, 44);
// Seams show only on a ball large enough for them, about a pixel and a half
// wide, and the dark rim is 1.1 pixels wide, whatever the ball's size.
constexpr double seamsFromRadius = 12.0;
constexpr double seamMargin = 0.5;
constexpr double seamWidth = 1.4;
constexpr double rimWidth = 1.1;
constexpr double rimShade = 0.8;
constexpr double shineStrength = 0.45;

Vector3 lightDirection() { return normalised({-0.45, -0.55, 0.7}); }

// Where the light's reflection toward the viewer is brightest.
Vector3 shineDirection()
{
    Vector3 light = lightDirection();
    return normalised({light.x, light.y, light.z + 1.0});
}

// The light's share of a point of the surface: never less than 0.55, so the shadowed side still shows its pattern.
double diffuseAt(const Vector3& surface) { return 0.55 + 0.45 * std::max(0.0, dot(surface, lightDirection())); }

double shineAt(const Vector3& surface) { return std::pow(std::max(0.0, dot(shineDirection(), surface)), 24.0); }

// The point of the ball's unit sphere under a point (dx, dy) of its unit disc on screen.
Vector3 surfaceAt(double dx, double dy) { return {dx, dy, std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy))}; }

// Undoes turnBall: where a point of the pattern shows on the screen; z > 0 faces the viewer.
Vector3 unturnBall(const Vector3& r)
{
    const double phi = (1.0 + std::sqrt(5.0)) / 2.0;
    double tilt = std::atan2(1.0, phi) + 0.35, spin = 0.4;
    Vector3 q{r.x * std::cos(spin) + r.y * std::sin(spin), -r.x * std::sin(spin) + r.y * std::cos(spin), r.z};
    return {q.x, q.y * std::cos(tilt) + q.z * std::sin(tilt), -q.y * std::sin(tilt) + q.z * std::cos(tilt)};
}

Colour leatherAt(const BallPattern& pattern, const Vector3& surface, double radius)
{
    FaceHit hit = faceHit(pattern, turnBall(surface));
    bool seamsShow = radius >= seamsFromRadius;
    if (seamsShow && hit.margin < seamMargin / radius)
        return seamColour;
    return hit.pentagon ? pentagonLeather : hexagonLeather;
}

Colour ballColourAt(const BallPattern& pattern, double dx, double dy, double radius)
{
    Vector3 surface = surfaceAt(dx, dy);
    Colour lit = shadeColour(leatherAt(pattern, surface, radius), diffuseAt(surface));
    lit = mixColours(lit, rgb(255, 255, 255), shineStrength * shineAt(surface));
    double rim = std::sqrt(dx * dx + dy * dy);
    return rim > 1.0 - rimWidth / radius ? mixColours(lit, rimColour, rimShade) : lit;
}

// --- the ball as SVG ------------------------------------------------------

constexpr int samplesPerEdge = 12;
constexpr int gradientStops = 12;

Vector3 thirdOfTheWay(const Vector3& from, const Vector3& to)
{
    return {from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3, from.z + (to.z - from.z) / 3};
}

struct Edge {
    Vector3 from, to;
};

// The seams are the edges of the icosahedron with its corners cut off: the
// middle third of every edge (between two hexagons) and, at every corner of
// every face, the cut joining the thirds next to it (around a pentagon).
std::vector<Edge> seamEdges()
{
    std::array<Vector3, 12> c = icosahedronCorners();
    std::vector<Edge> edges;
    for (size_t i = 0; i < 12; ++i)
        for (size_t j = i + 1; j < 12; ++j)
            if (adjacent(c[i], c[j]))
                edges.push_back({thirdOfTheWay(c[i], c[j]), thirdOfTheWay(c[j], c[i])});
    for (size_t i = 0; i < 12; ++i)
        for (size_t j = 0; j < 12; ++j)
            for (size_t k = j + 1; k < 12; ++k)
                if (j != i && k != i && adjacent(c[i], c[j]) && adjacent(c[i], c[k]) && adjacent(c[j], c[k]))
                    edges.push_back({thirdOfTheWay(c[i], c[j]), thirdOfTheWay(c[i], c[k])});
    return edges;
}

// The five cut points around a corner of the icosahedron, in order around it.
std::vector<Vector3> pentagonCorners(const std::array<Vector3, 12>& c, size_t corner)
{
    Vector3 axis = normalised(c[corner]);
    Vector3 across =
        normalised(std::abs(axis.x) < 0.9 ? Vector3{1 - axis.x * axis.x, -axis.x * axis.y, -axis.x * axis.z}
                                          : Vector3{-axis.y * axis.x, 1 - axis.y * axis.y, -axis.y * axis.z});
    Vector3 third{axis.y * across.z - axis.z * across.y, axis.z * across.x - axis.x * across.z,
                  axis.x * across.y - axis.y * across.x};
    std::vector<Vector3> points;
    for (size_t other = 0; other < 12; ++other)
        if (adjacent(c[corner], c[other]))
            points.push_back(thirdOfTheWay(c[corner], c[other]));
    std::sort(points.begin(), points.end(), [&](const Vector3& a, const Vector3& b) {
        return std::atan2(dot(a, third), dot(a, across)) < std::atan2(dot(b, third), dot(b, across));
    });
    return points;
}

// An edge of the pattern as it shows on the screen, in samples along its arc on the sphere.
std::vector<Vector3> edgeOnScreen(const Edge& edge)
{
    std::vector<Vector3> points;
    for (int i = 0; i <= samplesPerEdge; ++i) {
        double t = static_cast<double>(i) / samplesPerEdge;
        Vector3 p{edge.from.x + (edge.to.x - edge.from.x) * t, edge.from.y + (edge.to.y - edge.from.y) * t,
                  edge.from.z + (edge.to.z - edge.from.z) * t};
        points.push_back(unturnBall(normalised(p)));
    }
    return points;
}

struct BallFrame {
    double centreX, centreY, radius;
    std::string point(double dx, double dy) const
    {
        return svgNumber(centreX + dx * radius) + "," + svgNumber(centreY + dy * radius);
    }
};

// A pentagon's visible part: points behind the ball are pulled onto its rim, along which the visible part is cut.
std::string pentagonPath(const BallFrame& frame, const std::array<Vector3, 12>& c, size_t corner)
{
    std::vector<Vector3> around = pentagonCorners(c, corner), outline;
    for (size_t i = 0; i < around.size(); ++i) {
        std::vector<Vector3> edge = edgeOnScreen({around[i], around[(i + 1) % around.size()]});
        outline.insert(outline.end(), edge.begin(), edge.end() - 1);
    }
    if (std::none_of(outline.begin(), outline.end(), [](const Vector3& p) { return p.z > 0; }))
        return "";
    std::string path;
    for (const Vector3& p : outline) {
        double pull = p.z > 0 ? 1.0 : 1.0 / std::hypot(p.x, p.y);
        path += (path.empty() ? "M" : " L") + frame.point(p.x * pull, p.y * pull);
    }
    return path + " Z";
}

// A seam's visible stretches.
std::string seamPath(const BallFrame& frame, const Edge& edge)
{
    std::string path;
    bool drawing = false;
    for (const Vector3& p : edgeOnScreen(edge)) {
        if (p.z > 0)
            path += (drawing ? " L" : " M") + frame.point(p.x, p.y);
        drawing = p.z > 0;
    }
    return path;
}

std::string pathElement(const std::string& paint, const std::string& path)
{
    return path.empty() ? "" : "    <path " + paint + " d=\"" + path.substr(path[0] == ' ') + "\"/>\n";
}

// A radial gradient from the brightest point of a light across the ball, its
// opacities sampled along the line from that point through the ball's centre.
template <typename Opacity>
std::string gradient(const BallFrame& frame, const char* id, const Vector3& from, double reach, const char* colour,
                     Opacity opacity)
{
    double away = std::hypot(from.x, from.y);
    std::string text = "    <radialGradient id=\"" + std::string(id) + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
                       svgNumber(frame.centreX + from.x * frame.radius) + "\" cy=\"" +
                       svgNumber(frame.centreY + from.y * frame.radius) + "\" r=\"" + svgNumber(reach * frame.radius) +
                       "\">\n";
    for (int i = 0; i <= gradientStops; ++i) {
        double t = static_cast<double>(i) / gradientStops;
        Vector3 surface = surfaceAt(from.x * (1 - t * reach / away), from.y * (1 - t * reach / away));
        text += "      <stop offset=\"" + svgNumber(t) + "\" stop-color=\"" + colour + "\" stop-opacity=\"" +
                svgNumber(opacity(surface)) + "\"/>\n";
    }
    return text + "    </radialGradient>\n";
}

// A circle around the ball's centre, one line at the given indentation.
std::string circleElement(const BallFrame& frame, double radius, const std::string& paint, const char* indent)
{
    return indent + std::string("<circle cx=\"") + svgNumber(frame.centreX) + "\" cy=\"" + svgNumber(frame.centreY) +
           "\" r=\"" + svgNumber(radius) + "\"" + (paint.empty() ? "" : " " + paint) + "/>\n";
}

std::string ballDefinitions(const BallFrame& frame)
{
    Vector3 light = lightDirection(), shine = shineDirection();
    double farRim = 1.0 + std::hypot(light.x, light.y);
    return "  <defs>\n    <clipPath id=\"ball\">\n" + circleElement(frame, frame.radius, "", "      ") +
           "    </clipPath>\n" +
           gradient(frame, "ball-light", light, farRim, "#000000",
                    [](const Vector3& s) { return 1.0 - diffuseAt(s); }) +
           gradient(frame, "ball-shine", shine, 0.8, "#ffffff",
                    [](const Vector3& s) { return shineStrength * shineAt(s); }) +
           "  </defs>\n";
}

} // namespace

void drawBall(Canvas& canvas, double centreX, double centreY, double radius)
{
    BallPattern pattern = makeBallPattern();
    fillShape(canvas, circleShape(centreX, centreY, radius), [&pattern, centreX, centreY, radius](double x, double y) {
        return ballColourAt(pattern, (x - centreX) / radius, (y - centreY) / radius, radius);
    });
}

std::string ballSvg(double centreX, double centreY, double radius)
{
    BallFrame frame{centreX, centreY, radius};
    std::array<Vector3, 12> corners = icosahedronCorners();
    std::string pentagons, seams;
    for (size_t corner = 0; corner < corners.size(); ++corner) {
        std::string outline = pentagonPath(frame, corners, corner);
        pentagons += outline.empty() ? "" : " " + outline;
    }
    if (radius >= seamsFromRadius)
        for (const Edge& edge : seamEdges())
            seams += seamPath(frame, edge);
    std::string seamPaint = "fill=\"none\" " + svgPaint("stroke", seamColour) + " stroke-width=\"" +
                            svgNumber(seamWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return ballDefinitions(frame) + "  <g clip-path=\"url(#ball)\">\n" +
           circleElement(frame, radius, svgPaint("fill", hexagonLeather), "    ") +
           pathElement(svgPaint("fill", pentagonLeather), pentagons) + pathElement(seamPaint, seams) +
           circleElement(frame, radius, "fill=\"url(#ball-light)\"", "    ") +
           circleElement(frame, radius, "fill=\"url(#ball-shine)\"", "    ") + "  </g>\n" +
           circleElement(frame, radius - rimWidth / 2,
                         "fill=\"none\" " + svgPaint("stroke", rimColour) + " stroke-opacity=\"" + svgNumber(rimShade) +
                             "\" stroke-width=\"" + svgNumber(rimWidth) + "\"",
                         "  ");
}
