// render_test.cpp: what a frame draws where, over what, and the rectangles it places.
#include "gfx/render.h"
#include "gfx/text.h"
#include "gfx_fixtures.h"
#include "platform/platform_virtual.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The standard pictures and their colours: pitch (0, 128, 0), intro (0, 0, 128),
// Red (255, 0, 0), Yellow (255, 255, 0), bottom goal 200 grey, top goal 210 grey,
// ball 250 grey, target marker (0, 255, 255), win (0, 0, 255), lose (128, 0, 0),
// play button (0, 255, 0). The scoreboard is drawn in opaque white blocks.
// Every case starts again from one copy of the standard world, and the pictures
// a test makes are freed after it, so nothing is lost on the way.
class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        font = openFixtureFont({"256", Bytes(256 * 256, 255), widthTable([](int) { return 8; })});
        ASSERT_TRUE(font);
        useStandardPictures();
        standard = match;
        startFrame();
    }
    void TearDown() override
    {
        match = standard;
        match.font = nullptr;
        for (SDL_Surface* p : pictures)
            SDL_FreeSurface(p);
    }

    // The standard world after the intro, on a black screen.
    void startFrame()
    {
        match = standard;
        match.introShown = false;
        match.font = font.get();
        SDL_FillRect(match.screen, nullptr, 0);
    }

    SDL_Surface* picture(int width, int height, Uint8 red, Uint8 green, Uint8 blue)
    {
        return pictures.emplace_back(solidPicture(width, height, red, green, blue));
    }

    // A picture whose neighbouring pixels differ, so that a piece of it painted
    // from the wrong place shows; a keyed one is transparent in a scatter of holes.
    SDL_Surface* patterned(int width, int height, bool keyed)
    {
        SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF, 0xFF00, 0xFF0000, 0);
        const Uint32 key = SDL_MapRGB(raw->format, 255, 0, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool hole = keyed && patternOpaque(x + 3, y);
                static_cast<Uint32*>(raw->pixels)[y * raw->pitch / 4 + x] =
                    hole ? key
                         : SDL_MapRGB(raw->format, static_cast<Uint8>(x * 7 + y), static_cast<Uint8>(y * 5 + width),
                                      static_cast<Uint8>((x ^ y) * 3));
            }
        if (keyed)
            SDL_SetColorKey(raw, SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
        SDL_Surface* converted = SDL_DisplayFormat(raw);
        SDL_FreeSurface(raw);
        return pictures.emplace_back(converted);
    }

    OwnedFont font;
    MatchState standard;
    std::vector<SDL_Surface*> pictures;
};

struct PixelCase {
    const char* label;
    void (*arrange)();
    int x, y;
    Rgb colour;
};

void place(RedPlayer& player, int32_t x, int32_t y) { player.x = x, player.y = y; }
void place(YellowPlayer& player, int32_t x, int32_t y) { player.x = x, player.y = y; }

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
        renderFrame();
        EXPECT_EQ(screenPixel(c.x, c.y), onScreen(c.colour.red, c.colour.green, c.colour.blue));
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
        match.font = nullptr;
        match.fieldImage = picture(c.width, c.height, 0, 128, 0);
        renderFrame();
        EXPECT_EQ(screenPixel(c.left, c.top), pitch);
        EXPECT_EQ(screenPixel(c.left + c.width - 1, c.top + c.height - 1), pitch);
        if (c.left > 0) {
            EXPECT_EQ(screenPixel(c.left - 1, c.top), black);
            EXPECT_EQ(screenPixel(c.left, c.top - 1), black);
        }
    }
}

// The screen's pixels as they stand.
std::vector<Uint8> screenBytes()
{
    SDL_LockSurface(match.screen);
    const Uint8* pixels = static_cast<const Uint8*>(match.screen->pixels);
    std::vector<Uint8> bytes(pixels, pixels + match.screen->pitch * match.screen->h);
    SDL_UnlockSurface(match.screen);
    return bytes;
}

// The frame drawn over a screen filled with one colour, then over one filled with another.
bool frameIgnoresTheScreenBeneath()
{
    SDL_FillRect(match.screen, nullptr, SDL_MapRGB(match.screen->format, 0, 0, 0));
    drawFrame();
    const std::vector<Uint8> overBlack = screenBytes();
    SDL_FillRect(match.screen, nullptr, SDL_MapRGB(match.screen->format, 255, 0, 255));
    drawFrame();
    return screenBytes() == overBlack;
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
        match.fieldImage = picture(c.width, c.height, 0, 128, 0);
        if (c.flags & SDL_SRCCOLORKEY)
            SDL_SetColorKey(match.fieldImage, SDL_SRCCOLORKEY, SDL_MapRGB(match.fieldImage->format, 0, 128, 0));
        if (c.flags & SDL_SRCALPHA)
            SDL_SetAlpha(match.fieldImage, SDL_SRCALPHA, 128);
        EXPECT_EQ(frameCoversScreen(), c.covers);
        EXPECT_EQ(frameIgnoresTheScreenBeneath(), c.covers);
    }
}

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
        match.fieldImage = picture(c.pitchWidth, c.pitchHeight, 0, 128, 0);
        match.topGoalImage = picture(c.topWidth, c.topHeight, 210, 210, 210);
        match.bottomGoalImage = picture(c.bottomWidth, c.bottomHeight, 200, 200, 200);
        renderFrame();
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
    match.playButtonImage = picture(121, 40, 0, 255, 0);
    renderFrame();
    EXPECT_EQ(match.playButtonRect.x, 0);
    EXPECT_EQ(match.playButtonRect.y, 0);

    match.matchOver = true;
    renderFrame();
    EXPECT_EQ(match.playButtonRect.x, 300 - 60);
    EXPECT_EQ(match.playButtonRect.y, 375);

    match.matchOver = false;
    match.playButtonImage = picture(50, 20, 0, 255, 0);
    renderFrame();
    EXPECT_EQ(match.playButtonRect.x, 240);
    EXPECT_EQ(match.playButtonRect.y, 375);
}

TEST_F(Frame, PlacesTheLosePictureByTheWinPicturesSize)
{
    match.winImage = picture(300, 200, 0, 0, 255);
    match.loseImage = picture(100, 50, 128, 0, 0);
    match.matchOver = true;
    renderFrame();
    const Rgb lose = onScreen(128, 0, 0);
    EXPECT_EQ(screenPixel(150, 235), lose);
    EXPECT_EQ(screenPixel(249, 284), lose);
    EXPECT_NE(screenPixel(250, 285), lose);
    EXPECT_NE(screenPixel(349, 359), lose); // the far corner were it centred by its own size
}

// The scoreboard must match the same texts drawn on their own, with a patterned font
// whose widths vary, so a padded or reordered text would draw other pixels.
TEST_F(Frame, ShowsTheClockAndScoreUnpadded)
{
    const OwnedFont patterned = openFixtureFont(
        {"256", coverageSheet(256, patternCoverage), widthTable([](int code) { return 4 + code % 5; })});
    ASSERT_TRUE(patterned);
    match.font = patterned.get();
    match.minutes = 0;
    match.seconds = 7;
    match.redScore = 2;
    match.yellowScore = 13;
    renderFrame();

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

// A rectangle keeps the cut position even where SDL clips the picture at the window's edge.
TEST_F(Frame, CutsEachCoordinateToSixteenBits)
{
    match.ballX = 65536 + 100;
    match.ballY = 300;
    match.targetX = 65536 - 5;
    match.targetY = 2 * 65536 + 400;
    place(match.redTeam[0], 65536 + 150, 450 - 65536);
    renderFrame();
    EXPECT_EQ(match.ballRect.x, 100);
    EXPECT_EQ(match.ballRect.y, 300);
    EXPECT_EQ(match.targetRect.x, -5);
    EXPECT_EQ(match.targetRect.y, 400);
    EXPECT_EQ(screenPixel(107, 307), onScreen(250, 250, 250));
    EXPECT_EQ(screenPixel(4, 401), onScreen(0, 255, 255));
    EXPECT_EQ(screenPixel(5, 401), onScreen(0, 128, 0));
    EXPECT_EQ(screenPixel(151, 451), onScreen(255, 0, 0));
}

TEST_F(Frame, ShowsEachFrameOnce)
{
    for (long frame = 1; frame <= 3; ++frame) {
        renderFrame();
        EXPECT_EQ(virtualPlatform.framesShown, frame);
    }
}

TEST_F(Frame, DrawsNothingThatIsAbsentButStillShowsTheFrame)
{
    resetMatch();
    SDL_FillRect(match.screen, nullptr, 0);
    match.introShown = true;
    match.matchOver = true;
    renderFrame();
    EXPECT_EQ(virtualPlatform.framesShown, 1);
    EXPECT_EQ(screenPixel(12, 12), (Rgb{0, 0, 0}));
    EXPECT_EQ(screenPixel(300, 335), (Rgb{0, 0, 0}));
}

// A headless run that wants no frame still places everything the rules read,
// and leaves the screen and the frame count alone.
TEST_F(Frame, WithoutAFrameWantedPlacesTheRectanglesButPaintsAndShowsNothing)
{
    match.matchOver = true;
    match.targetX = 40;
    match.targetY = 60;
    match.ballX = 70;
    match.ballY = 90;
    virtualPlatform.drawFrames = false;
    renderFrame();
    virtualPlatform.drawFrames = true;
    EXPECT_EQ(virtualPlatform.framesShown, 0);
    EXPECT_EQ(screenPixel(300, 300), (Rgb{0, 0, 0}));
    const SDL_Rect placed[] = {match.targetRect, match.ballRect, match.topGoalRect, match.bottomGoalRect,
                               match.playButtonRect};
    match.topGoalRect = match.bottomGoalRect = match.playButtonRect = SDL_Rect{};
    renderFrame();
    const SDL_Rect drawn[] = {match.targetRect, match.ballRect, match.topGoalRect, match.bottomGoalRect,
                              match.playButtonRect};
    for (size_t i = 0; i < std::size(placed); ++i) {
        EXPECT_EQ(placed[i].x, drawn[i].x) << "rectangle " << i;
        EXPECT_EQ(placed[i].y, drawn[i].y) << "rectangle " << i;
    }
    EXPECT_EQ(placed[0].x, 40);
    EXPECT_EQ(placed[1].y, 90);
    EXPECT_NE(screenPixel(300, 300), (Rgb{0, 0, 0}));
}

// The screen's pixels, row by row.
std::vector<Uint16> screenCopy()
{
    const SDL_Surface* screen = match.screen;
    std::vector<Uint16> pixels;
    for (int y = 0; y < screen->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
        pixels.insert(pixels.end(), row, row + screen->w);
    }
    return pixels;
}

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
    match.font = patternedFont.get();
    match.fieldImage = patterned(600, 670, false);
    match.introImage = patterned(200, 100, false);
    match.redPlayerImage = patterned(30, 30, true);
    match.yellowPlayerImage = patterned(29, 31, true);
    match.ballImage = patterned(15, 15, true);
    match.targetImage = patterned(11, 9, true);
    match.topGoalImage = patterned(160, 60, true);
    match.bottomGoalImage = patterned(161, 59, true);
    match.winImage = patterned(200, 100, true);
    match.loseImage = patterned(180, 90, true);
    match.playButtonImage = patterned(120, 40, true);
    virtualPlatform.keepsScreen = true;
    renderFrame();
    ASSERT_TRUE(virtualPlatform.shownChanges.whole);

    std::mt19937 random(21);
    int unchanged = 0, inPieces = 0;
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<Uint16> before = screenCopy();
        changeScene(random);
        renderFrame();
        const std::vector<Uint16> drawn = screenCopy();
        const FrameChanges changes = virtualPlatform.shownChanges;

        SDL_FillRect(match.screen, nullptr, static_cast<Uint32>(random()));
        drawFrame();
        ASSERT_TRUE(screenCopy() == drawn) << "the frame differs from the same frame painted whole";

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
    {"a pitch smaller than the screen", [](SDL_Surface* small, SDL_Surface*) { match.fieldImage = small; }},
    {"a pitch with a transparent colour", [](SDL_Surface*, SDL_Surface* keyed) { match.fieldImage = keyed; }},
    {"no pitch", [](SDL_Surface*, SDL_Surface*) { match.fieldImage = nullptr; }},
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
            renderFrame();
            EXPECT_TRUE(virtualPlatform.shownChanges.whole);
        }
    }
}

} // namespace
