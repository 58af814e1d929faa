// sprites.cpp: the keyed sprites: both teams' players, the two goals, the ball and the target marker.
#include "pictures.h"

#include "canvas.h"
#include "figures.h"
#include "image_files.h"
#include "layout.h"

#include <algorithm>

namespace {

constexpr int playerSide = 30;
constexpr int ballSide = 15;
constexpr int targetSide = 15;
constexpr int meshSpacing = 8;
const Colour transparent{0, 0, 0, 0};
const Colour outlineColour = rgb(26, 30, 24);

void writePlayer(const std::string& path, const Kit& kit, Facing facing)
{
    Canvas canvas = makeCanvas(playerSide, playerSide, transparent);
    // Drawn one unit smaller than the sprite, so the outline still fits inside it.
    drawFootballer(canvas, kit, facing, 0.5, 0.5, (playerSide - 1.0) / playerSide);
    std::vector<SpritePixel> pixels = spritePixels(canvas);
    outlineSprite(pixels, playerSide, playerSide, outlineColour);
    writeKeyedBmp(path, pixels, playerSide, playerSide);
}

void writeBall(const std::string& path)
{
    Canvas canvas = makeCanvas(ballSide, ballSide, transparent);
    drawBall(canvas, ballSide / 2.0, ballSide / 2.0, ballSide / 2.0 - 0.3);
    writeKeyedBmp(path, canvas);
}

// A ring with a red bull's-eye, close to the top-left corner, which is the
// clicked point: the carrier's own top-left corner runs to it.
void writeTarget(const std::string& path)
{
    Canvas canvas = makeCanvas(targetSide, targetSide, transparent);
    double centre = 6.0;
    Colour white = rgb(255, 255, 255);
    fillShape(canvas, ringShape(centre, centre, 4.0, 2.0), white);
    for (double reach : {-1.0, 1.0}) {
        double tick = centre + reach * 4.5;
        fillShape(canvas, rectShape(centre - 0.75, tick - 1.5, centre + 0.75, tick + 1.5), white);
        fillShape(canvas, rectShape(tick - 1.5, centre - 0.75, tick + 1.5, centre + 0.75), white);
    }
    fillShape(canvas, circleShape(centre, centre, 1.6), rgb(230, 30, 30));
    std::vector<SpritePixel> pixels = spritePixels(canvas);
    outlineSprite(pixels, targetSide, targetSide, outlineColour);
    writeKeyedBmp(path, pixels, targetSide, targetSide);
}

// --- goals ----------------------------------------------------------------
// The top goal as the pitch sees it from above: posts and crossbar on the goal
// line, the net stretching back from them. The bottom goal is its mirror image.

constexpr double netBack = 2.0;
constexpr double ropeWidth = 2.0;

void drawGoalFrame(Canvas& canvas)
{
    double leftPost = postInset, rightPost = goalWidth - postInset;
    double lineMiddle = goalLineInGoal + lineWidth / 2;
    double halfRope = ropeWidth / 2;
    Colour rope = rgb(226, 230, 232);
    fillShape(canvas, rectShape(leftPost - halfRope, netBack, rightPost + halfRope, netBack + ropeWidth), rope);
    fillShape(canvas, rectShape(leftPost - halfRope, netBack, leftPost + halfRope, lineMiddle), rope);
    fillShape(canvas, rectShape(rightPost - halfRope, netBack, rightPost + halfRope, lineMiddle), rope);
    fillShape(canvas, rectShape(leftPost, lineMiddle - 1.6, rightPost, lineMiddle + 1.6), [](double, double y) {
        return y < goalLineInGoal + lineWidth / 2 ? rgb(255, 255, 255) : rgb(200, 204, 210);
    });
    for (double post : {leftPost, rightPost}) {
        fillShape(canvas, circleShape(post, lineMiddle, 3.2), [post, lineMiddle](double x, double y) {
            return (x - post) + (y - lineMiddle) < 0 ? rgb(255, 255, 255) : rgb(196, 200, 206);
        });
    }
}

// The mesh is laid pixel by pixel, a crisp diamond pattern that lets the grass
// and any keeper behind it show through; it greys toward the back of the net.
void addNetMesh(std::vector<SpritePixel>& pixels)
{
    int left = static_cast<int>(postInset), right = static_cast<int>(goalWidth - postInset);
    for (int y = static_cast<int>(netBack); y < static_cast<int>(goalLineInGoal); ++y) {
        double depth = (goalLineInGoal - y) / (goalLineInGoal - netBack);
        Colour thread = mixColours(rgb(236, 238, 240), rgb(168, 174, 180), depth);
        for (int x = left; x < right; ++x) {
            SpritePixel& p = pixels[y * goalWidth + x];
            bool onThread = (x + y) % meshSpacing == 0 || (x - y + 10 * meshSpacing) % meshSpacing == 0;
            if (!p.opaque && onThread)
                p = {true, toByte(thread.red), toByte(thread.green), toByte(thread.blue)};
        }
    }
}

std::vector<SpritePixel> topGoalPixels()
{
    Canvas canvas = makeCanvas(goalWidth, goalHeight, transparent);
    drawGoalFrame(canvas);
    std::vector<SpritePixel> pixels = spritePixels(canvas);
    outlineSprite(pixels, goalWidth, goalHeight, rgb(52, 58, 60));
    addNetMesh(pixels);
    return pixels;
}

void writeGoals(const std::string& topPath, const std::string& bottomPath)
{
    std::vector<SpritePixel> pixels = topGoalPixels();
    writeKeyedBmp(topPath, pixels, goalWidth, goalHeight);
    flipSpriteVertically(pixels, goalWidth, goalHeight);
    writeKeyedBmp(bottomPath, pixels, goalWidth, goalHeight);
}

} // namespace

void writeSprites(const std::string& dataFolder)
{
    writePlayer(dataFolder + "/implayer", redKit, Facing::Up);
    writePlayer(dataFolder + "/isplayer", yellowKit, Facing::Down);
    writeGoals(dataFolder + "/isport", dataFolder + "/import");
    writeBall(dataFolder + "/pelota");
    writeTarget(dataFolder + "/target");
}
