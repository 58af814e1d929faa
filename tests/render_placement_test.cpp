// render_placement_test.cpp: the rectangles a frame places, which the rules and hit tests read.
#include "frame_fixture.h"
#include "gfx/render.h"

#include <gtest/gtest.h>

namespace {

// One pitch and goal size with the corners expected from it. The top goal's y has no field because
// it is 5 in every case.
struct GoalCase {
    const char* label;
    int pitchWidth, pitchHeight;
    int topWidth, topHeight, bottomWidth, bottomHeight;
    Sint16 topX, bottomX, bottomY;
};

// The goals are placed on the pitch picture's size, not on where the pitch is drawn.
TEST_F(Frame, PlacesBothGoalsFromThePitchAndGoalSizes)
{
    const GoalCase cases[] = {
        {"standard pictures", 600, 670, 160, 60, 160, 60, 220, 220, 605},
        {"odd goal widths", 600, 670, 161, 61, 101, 41, 220, 250, 624},
        {"a small pitch", 401, 301, 100, 50, 161, 61, 150, 120, 235},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.label);
        startFrame();
        assets.fieldImage = picture(c.pitchWidth, c.pitchHeight, 0, 128, 0);
        assets.topGoalImage = picture(c.topWidth, c.topHeight, 210, 210, 210);
        assets.bottomGoalImage = picture(c.bottomWidth, c.bottomHeight, 200, 200, 200);
        showPlacedFrame();
        EXPECT_EQ(match.topGoalRect.x, c.topX);
        EXPECT_EQ(match.topGoalRect.y, 5);
        EXPECT_EQ(match.bottomGoalRect.x, c.bottomX);
        EXPECT_EQ(match.bottomGoalRect.y, c.bottomY);
        EXPECT_EQ(screenPixel(c.topX + c.topWidth - 1, 5 + c.topHeight - 1), onScreen(210, 210, 210));
        EXPECT_EQ(screenPixel(c.bottomX, c.bottomY), onScreen(200, 200, 200));
    }
}

TEST_F(Frame, PlacesThePlayButtonOnlyWhileTheResultsAreShown)
{
    assets.playButtonImage = picture(121, 40, 0, 255, 0);
    showPlacedFrame();
    // During the match the rectangle is left untouched, still zero.
    EXPECT_EQ(match.playButtonRect.x, 0);
    EXPECT_EQ(match.playButtonRect.y, 0);

    match.matchOver = true;
    showPlacedFrame();
    // 121 / 2 rounds down to 60.
    EXPECT_EQ(match.playButtonRect.x, 300 - 60);
    EXPECT_EQ(match.playButtonRect.y, 375);

    match.matchOver = false;
    assets.playButtonImage = picture(50, 20, 0, 255, 0);
    showPlacedFrame();
    // The old place stays once the results are hidden; placing the 50 wide picture would give 300
    // - 25 = 275.
    EXPECT_EQ(match.playButtonRect.x, 240);
    EXPECT_EQ(match.playButtonRect.y, 375);
}

TEST_F(Frame, PlacesTheLosePictureByTheWinPicturesSize)
{
    assets.winImage = picture(300, 200, 0, 0, 255);
    assets.loseImage = picture(100, 50, 128, 0, 0);
    match.matchOver = true;
    showPlacedFrame();
    const Rgb lose = onScreen(128, 0, 0);
    // The win picture's size gives the corner, 300 - 150 = 150 and 335 - 100 = 235, and the lose
    // picture covers 100 x 50 from there.
    EXPECT_EQ(screenPixel(150, 235), lose);
    EXPECT_EQ(screenPixel(249, 284), lose);
    EXPECT_NE(screenPixel(250, 285), lose);
    EXPECT_NE(screenPixel(349, 359), lose); // the far corner were it centred by its own size
}

// A rectangle keeps the cut position even where SDL clips the picture at the window's edge.
TEST_F(Frame, CutsEachCoordinateToSixteenBits)
{
    match.ballX = 65536 + 100;
    match.ballY = 300;
    // The low sixteen bits are read as signed, so 65531 becomes -5.
    match.targetX = 65536 - 5;
    match.targetY = 2 * 65536 + 400;
    // Both directions wrap: 65686 becomes 150 and -65086 becomes 450.
    place(match.redTeam[0], 65536 + 150, 450 - 65536);
    showPlacedFrame();
    EXPECT_EQ(match.ballRect.x, 100);
    EXPECT_EQ(match.ballRect.y, 300);
    EXPECT_EQ(match.targetRect.x, -5);
    EXPECT_EQ(match.targetRect.y, 400);
    EXPECT_EQ(screenPixel(107, 307), onScreen(250, 250, 250));
    EXPECT_EQ(screenPixel(4, 401), onScreen(0, 255, 255));
    // The marker starts at -5, so its visible part ends at column 4; drawn from 0 instead, it
    // would cover this pixel.
    EXPECT_EQ(screenPixel(5, 401), onScreen(0, 128, 0));
    EXPECT_EQ(screenPixel(151, 451), onScreen(255, 0, 0));
}

} // namespace
