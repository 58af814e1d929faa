// render_changes_test.cpp: a frame painted only where it changed equals the same frame painted whole.
#include "frame_fixture.h"
#include "gfx/render.h"
#include "platform/virtual/platform_virtual.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

bool insideSome(int x, int y, const FrameChanges& changes)
{
    for (int i = 0; i < changes.count; ++i) {
        const SDL_Rect& r = changes.rects[i];
        if (r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h)
            return true;
    }
    return false;
}

int32_t nudged(int32_t at, std::mt19937& random) { return at + static_cast<int32_t>(random() % 7) - 3; }

// Somewhere on the screen or reaching past one of its edges.
int32_t anywhere(int32_t extent, std::mt19937& random)
{
    return static_cast<int32_t>(random() % static_cast<unsigned>(extent + 80)) - 40;
}

void moveSprite(int32_t& x, int32_t& y, std::mt19937& random)
{
    const bool jump = random() % 4 == 0;
    x = jump ? anywhere(600, random) : nudged(x, random);
    y = jump ? anywhere(670, random) : nudged(y, random);
}

// One step's worth of change, or none: sprites moved a little or far, the
// clock or the score changed (now and then to a text of the same width), the
// intro or the results shown or hidden.
void changeScene(std::mt19937& random)
{
    const int changes = static_cast<int>(random() % 6);
    for (int k = 0; k < changes; ++k) {
        const unsigned what = random() % 20;
        if (what < 5)
            moveSprite(match.redTeam[what].x, match.redTeam[what].y, random);
        else if (what < 10)
            moveSprite(match.yellowTeam[what - 5].x, match.yellowTeam[what - 5].y, random);
        else if (what < 12)
            moveSprite(match.ballX, match.ballY, random);
        else if (what == 12)
            moveSprite(match.targetX, match.targetY, random);
        else if (what == 13)
            match.seconds = random() % 60;
        else if (what == 14)
            match.minutes = static_cast<int32_t>(random() % 3);
        else if (what == 15)
            ++(random() % 2 ? match.redScore : match.yellowScore);
        else if (what == 16)
            match.introShown = !match.introShown;
        else if (what == 17)
            match.matchOver = !match.matchOver, match.redWon = random() % 2;
    }
}

// As in the game, the screen is kept between frames and each frame painted
// only where its layers changed: every frame must equal the same frame painted
// whole, and every pixel that changed must lie in a rectangle presented.
TEST_F(Frame, PaintsOnlyWhatChangedYetEveryFrameAsIfPaintedWhole)
{
    // Digits of one width, as in most fonts: a new time often keeps its text's width.
    const OwnedFont patternedFont =
        openFixtureFont({"256", coverageSheet(256, patternCoverage),
                         widthTable([](int code) { return code >= '0' && code <= '9' ? 6 : 4 + code % 5; })});
    ASSERT_TRUE(patternedFont);
    assets.font = patternedFont.get();
    assets.fieldImage = patterned(600, 670, false);
    assets.introImage = patterned(200, 100, false);
    assets.redPlayerImage = patterned(30, 30, true);
    assets.yellowPlayerImage = patterned(29, 31, true);
    assets.ballImage = patterned(15, 15, true);
    assets.targetImage = patterned(11, 9, true);
    assets.topGoalImage = patterned(160, 60, true);
    assets.bottomGoalImage = patterned(161, 59, true);
    assets.winImage = patterned(200, 100, true);
    assets.loseImage = patterned(180, 90, true);
    assets.playButtonImage = patterned(120, 40, true);
    virtualPlatform.keepsScreen = true;
    showPlacedFrame();
    ASSERT_TRUE(virtualPlatform.shownChanges.whole);

    std::mt19937 random(21);
    int unchanged = 0, inPieces = 0;
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<Uint32> before = pixelValues(assets.screen);
        changeScene(random);
        showPlacedFrame();
        const std::vector<Uint32> drawn = pixelValues(assets.screen);
        const FrameChanges changes = virtualPlatform.shownChanges;

        SDL_FillRect(assets.screen, nullptr, static_cast<Uint32>(random()));
        drawFrame();
        ASSERT_TRUE(pixelValues(assets.screen) == drawn) << "the frame differs from the same frame painted whole";

        if (changes.whole)
            continue;
        ASSERT_LE(changes.count, maxChangedRects);
        unchanged += changes.count == 0;
        inPieces += changes.count > 0;
        for (int y = 0, i = 0; y < 670; ++y)
            for (int x = 0; x < 600; ++x, ++i)
                if (before[i] != drawn[i]) {
                    ASSERT_TRUE(insideSome(x, y, changes)) << "pixel " << x << "," << y << " changed unreported";
                }
    }
    EXPECT_GT(unchanged, 20);
    EXPECT_GT(inPieces, 150);
}

struct UncoveredCase {
    const char* label;
    void (*arrange)(SDL_Surface* smallPitch, SDL_Surface* keyedPitch);
};

const UncoveredCase uncoveredCases[] = {
    {"a pitch smaller than the screen", [](SDL_Surface* small, SDL_Surface*) { assets.fieldImage = small; }},
    {"a pitch with a transparent colour", [](SDL_Surface*, SDL_Surface* keyed) { assets.fieldImage = keyed; }},
    {"no pitch", [](SDL_Surface*, SDL_Surface*) { assets.fieldImage = nullptr; }},
};

// Where earlier frames show through, the same scene may paint other pixels
// (the scoreboard blends over what it finds), so every frame is painted whole.
TEST_F(Frame, PaintsEveryFrameWholeWhereThePitchLeavesTheScreenUncovered)
{
    SDL_Surface* small = picture(400, 300, 0, 128, 0);
    SDL_Surface* keyed = patterned(600, 670, true);
    virtualPlatform.keepsScreen = true;
    for (const UncoveredCase& c : uncoveredCases) {
        SCOPED_TRACE(c.label);
        c.arrange(small, keyed);
        for (int frame = 0; frame < 3; ++frame) {
            showPlacedFrame();
            EXPECT_TRUE(virtualPlatform.shownChanges.whole);
        }
    }
}

// Every part of the scene keeps a slot, shown or not: a scene longer than a frame holds would be drawn whole every
// time.
TEST_F(Frame, TheWholeSceneFitsInAFramesSlots) { EXPECT_LE(frameLayers().count, maxFrameLayers); }

} // namespace
