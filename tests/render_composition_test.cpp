// render_composition_test.cpp: what a frame draws, in which order and over what.
#include "frame_fixture.h"
#include "gfx/render.h"
#include "gfx/text.h"
#include "platform/virtual/platform_virtual.h"
#include "shell/pictures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct PixelCase {
    const char* label;
    void (*arrange)();
    int x, y;
    Rgb colour;
};

const PixelCase pixelCases[] = {
    {"the target marker where it was placed",
     [] { match.targetX = 100, match.targetY = 300; },
     109,
     309,
     {0, 255, 255}},
    {"the target marker beneath a Yellow player",
     [] { match.targetX = 100, match.targetY = 300, place(match.yellowTeam[4], 100, 300); },
     101,
     301,
     {255, 255, 0}},
    {"the target marker beneath a Red player",
     [] { match.targetX = 100, match.targetY = 300, place(match.redTeam[0], 100, 300); },
     101,
     301,
     {255, 0, 0}},
    {"Red over Yellow",
     [] { place(match.redTeam[0], 150, 400), place(match.yellowTeam[4], 150, 400); },
     151,
     401,
     {255, 0, 0}},
    {"the ball over the players",
     [] { match.ballX = 50, match.ballY = 300, place(match.redTeam[4], 50, 300), place(match.yellowTeam[0], 50, 300); },
     51,
     301,
     {250, 250, 250}},
    {"the ball beneath the top goal", [] { match.ballX = 230, match.ballY = 10; }, 231, 11, {210, 210, 210}},
    {"the ball beneath the bottom goal", [] { match.ballX = 230, match.ballY = 610; }, 231, 611, {200, 200, 200}},
    {"the scoreboard over the pitch", [] {}, 12, 12, {255, 255, 255}},
    {"a Red player over the clock", [] { place(match.redTeam[0], 10, 10); }, 12, 12, {255, 0, 0}},
    {"a Yellow player over the score", [] { place(match.yellowTeam[0], 455, 10); }, 457, 12, {255, 255, 0}},
    {"the intro while it is shown", [] { match.introShown = true; }, 210, 290, {0, 0, 128}},
    {"the intro over the players",
     [] { match.introShown = true, place(match.redTeam[0], 205, 285); },
     210,
     290,
     {0, 0, 128}},
    {"no intro once it is hidden", [] {}, 210, 290, {0, 128, 0}},
    {"no results during the match", [] {}, 250, 400, {0, 128, 0}},
    {"the play button after the match", [] { match.matchOver = true; }, 250, 400, {0, 255, 0}},
    {"the win picture over the play button",
     [] { match.matchOver = true, match.redWon = true; },
     250,
     380,
     {0, 0, 255}},
    {"the lose picture over the play button", [] { match.matchOver = true; }, 250, 380, {128, 0, 0}},
    {"the results over the intro", [] { match.matchOver = true, match.introShown = true; }, 210, 290, {128, 0, 0}},
};

TEST_F(Frame, DrawsEachLayerOverTheOnesBeforeIt)
{
    for (const PixelCase& c : pixelCases) {
        SCOPED_TRACE(c.label);
        startFrame();
        c.arrange();
        showPlacedFrame();
        EXPECT_EQ(screenPixel(c.x, c.y), onScreen(c.colour.red, c.colour.green, c.colour.blue));
    }
}

// The moments between them show every picture: play with the marker away from the ball, the
// intro, and the results both ways.
const struct {
    const char* label;
    void (*arrange)();
} showingMoments[] = {
    {"play", [] { match.targetX = 100, match.targetY = 300; }},
    {"the intro", [] { match.introShown = true; }},
    {"a match won", [] { match.matchOver = true, match.redWon = true; }},
    {"a match lost", [] { match.matchOver = true; }},
};

// A picture in the table that the scene never draws would be loaded, digested and recorded, yet never seen.
TEST_F(Frame, ShowsEveryPictureOfTheTableAtSomeMoment)
{
    // The screen after a frame of the moment, with `file`'s picture painted in one colour.
    auto frameWithPictureIn = [this](const PictureFile& file, void (*arrange)(), Uint8 grey) {
        startFrame();
        arrange();
        const SDL_Surface* standard = assets.*file.field;
        assets.*file.field = picture(standard->w, standard->h, grey, 0, grey);
        showPlacedFrame();
        return pixelValues(assets.screen);
    };
    for (const PictureFile& file : pictureFiles) {
        bool seen = false;
        for (const auto& moment : showingMoments)
            seen = seen || frameWithPictureIn(file, moment.arrange, 0) != frameWithPictureIn(file, moment.arrange, 255);
        EXPECT_TRUE(seen) << file.name << " is drawn at none of the moments";
    }
}

struct PitchCase {
    int width, height;
    int left, top;
};

// Halving each size on its own: a 401 x 301 pitch lands at (100, 185), not (99, 184).
TEST_F(Frame, CentresThePitchOnTheWindow)
{
    const PitchCase cases[] = {{600, 670, 0, 0}, {401, 301, 100, 185}, {400, 300, 100, 185}};
    const Rgb pitch = onScreen(0, 128, 0);
    const Rgb black{0, 0, 0};
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.width);
        startFrame();
        assets.font = nullptr;
        assets.fieldImage = picture(c.width, c.height, 0, 128, 0);
        showPlacedFrame();
        EXPECT_EQ(screenPixel(c.left, c.top), pitch);
        EXPECT_EQ(screenPixel(c.left + c.width - 1, c.top + c.height - 1), pitch);
        if (c.left > 0) {
            EXPECT_EQ(screenPixel(c.left - 1, c.top), black);
            EXPECT_EQ(screenPixel(c.left, c.top - 1), black);
        }
    }
}

// The frame drawn over a screen filled with one colour, then over one filled with another.
bool frameIgnoresTheScreenBeneath()
{
    SDL_FillRect(assets.screen, nullptr, SDL_MapRGB(assets.screen->format, 0, 0, 0));
    drawFrame();
    const std::vector<Uint32> overBlack = pixelValues(assets.screen);
    SDL_FillRect(assets.screen, nullptr, SDL_MapRGB(assets.screen->format, 255, 0, 255));
    drawFrame();
    return pixelValues(assets.screen) == overBlack;
}

struct CoverCase {
    const char* label;
    int width, height;
    Uint32 flags; // SDL_SRCCOLORKEY: keyed on its own colour; SDL_SRCALPHA: half blended
    bool covers;
};

// Only then may a headless run skip frames: what a skipped frame drew must never show in a later one.
TEST_F(Frame, CoversTheScreenExactlyWhenTheFrameIgnoresTheScreenBeneath)
{
    const CoverCase cases[] = {
        {"a pitch the size of the window", 600, 670, 0, true},
        {"a larger pitch", 703, 801, 0, true},
        {"one column short", 599, 670, 0, false},
        {"one row short", 600, 669, 0, false},
        {"a small pitch", 300, 300, 0, false},
        {"a keyed pitch", 600, 670, SDL_SRCCOLORKEY, false},
        {"a blended pitch", 600, 670, SDL_SRCALPHA, false},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.label);
        startFrame();
        assets.fieldImage = picture(c.width, c.height, 0, 128, 0);
        if (c.flags & SDL_SRCCOLORKEY)
            SDL_SetColorKey(assets.fieldImage, SDL_SRCCOLORKEY, SDL_MapRGB(assets.fieldImage->format, 0, 128, 0));
        if (c.flags & SDL_SRCALPHA)
            SDL_SetAlpha(assets.fieldImage, SDL_SRCALPHA, 128);
        EXPECT_EQ(frameCoversScreen(), c.covers);
        EXPECT_EQ(frameIgnoresTheScreenBeneath(), c.covers);
    }
}

// The scoreboard must match the same texts drawn on their own, with a patterned font
// whose widths vary, so a padded or reordered text would draw other pixels.
TEST_F(Frame, ShowsTheClockAndScoreUnpadded)
{
    const OwnedFont patterned = openFixtureFont(
        {"256", coverageSheet(256, patternCoverage), widthTable([](int code) { return 4 + code % 5; })});
    ASSERT_TRUE(patterned);
    assets.font = patterned.get();
    match.minutes = 0;
    match.seconds = 7;
    match.redScore = 2;
    match.yellowScore = 13;
    showPlacedFrame();

    SDL_Surface* alone = picture(600, 40, 0, 128, 0);
    drawText(alone, patterned.get(), 10, 10, "Time 0 : 7");
    drawText(alone, patterned.get(), 455, 10, "Red: 2 - Yellow: 13");
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 600; ++x)
            if ((x < 220 || x >= 380) && !(screenPixel(x, y) == surfacePixel(alone, x, y)))
                ++wrong; // the top goal covers x 220..379
    EXPECT_EQ(wrong, 0);
}

TEST_F(Frame, ShowsEachFrameOnce)
{
    for (long frame = 1; frame <= 3; ++frame) {
        showPlacedFrame();
        EXPECT_EQ(virtualPlatform.framesShown, frame);
    }
}

TEST_F(Frame, DrawsNothingThatIsAbsentButStillShowsTheFrame)
{
    resetMatch();
    SDL_FillRect(assets.screen, nullptr, 0);
    match.introShown = true;
    match.matchOver = true;
    showPlacedFrame();
    EXPECT_EQ(virtualPlatform.framesShown, 1);
    EXPECT_EQ(screenPixel(12, 12), (Rgb{0, 0, 0}));
    EXPECT_EQ(screenPixel(300, 335), (Rgb{0, 0, 0}));
}

// A headless run that wants no frame leaves the screen and the frame count
// alone; a frame, drawn or not, moves none of the places the rules read.
TEST_F(Frame, WithoutAFrameWantedPaintsAndShowsNothingAndNoFrameMovesAPlace)
{
    match.matchOver = true;
    match.targetX = 40;
    match.targetY = 60;
    match.ballX = 70;
    match.ballY = 90;
    placePictures();
    const PicturePlace placed[] = {match.targetRect, match.ballRect, match.topGoalRect, match.bottomGoalRect,
                                   match.playButtonRect};
    virtualPlatform.drawFrames = false;
    renderFrame();
    virtualPlatform.drawFrames = true;
    EXPECT_EQ(virtualPlatform.framesShown, 0);
    EXPECT_EQ(screenPixel(300, 300), (Rgb{0, 0, 0}));
    renderFrame();
    EXPECT_EQ(virtualPlatform.framesShown, 1);
    const PicturePlace drawn[] = {match.targetRect, match.ballRect, match.topGoalRect, match.bottomGoalRect,
                                  match.playButtonRect};
    for (size_t i = 0; i < std::size(placed); ++i)
        EXPECT_EQ(placed[i], drawn[i]) << "rectangle " << i;
    EXPECT_EQ(placed[0].x, 40);
    EXPECT_EQ(placed[1].y, 90);
    EXPECT_NE(screenPixel(300, 300), (Rgb{0, 0, 0}));
}

} // namespace
