// ball_test.cpp: shots in flight, side and end exits, and the goal zones.
#include "fixtures.h"
#include "match/ball.h"
#include "platform/virtual/platform_virtual.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

// Drives stepBall and the two goal zone predicates on a rebuilt world, then reads the outcome from
// the global match and the virtual platform. A test puts the ball down with placeBall, sets the
// angle or drift its flight needs, steps, and checks position, flight, possession, score, whistle
// or pause. One step moves a shot nine pixels or less along each axis, so starting points are
// picked to land exactly on a limit or just past it.
constexpr double pi = std::numbers::pi;

// The standard pitch is 600 x 670 with the kick-off spot at (293, 328). The
// bottom goal gets a picture of its own size, 100 x 40, so that a test that
// takes the wrong goal's picture fails: the top zone is x 220..370, y 5..50,
// the bottom zone x 220..320, y 605..645.
void useBallTestPitch()
{
    useStandardPictures();
    // Has to follow useStandardPictures, which measures the pictures and would put the 160 x 60
    // size back. The goal's corner stays at (220, 605), so only the far edges move in, to 320 and
    // 645.
    match.sizes.bottomGoal = {100, 40};
}

// The world is rebuilt once per test, not per table row, so loops whose steps change the match
// call useBallTestPitch again themselves.
class Ball : public ::testing::Test {
protected:
    void SetUp() override { useBallTestPitch(); }
};

// Leaves possession, shotAngle and shotDrift as they were; a test that depends on them sets them
// itself.
void placeBall(int32_t x, int32_t y, BallFlight flight)
{
    match.ballX = x;
    match.ballY = y;
    match.ballFlight = flight;
}

// Compares with literal numbers instead of the match's own kick-off fields, so a spot worked out
// wrongly fails here too.
bool ballOnKickoffSpot() { return match.ballX == 293 && match.ballY == 328; }

bool onlyTheWhistleSounded() { return virtualPlatform.soundCount == 1 && virtualPlatform.sounds[0] == whistleChannel; }

struct SideCase {
    int32_t x;
    BallFlight flight;
    bool whistled;
};

TEST_F(Ball, LeavesThePitchSidewaysOnlyBeyondItsEdges)
{
    // The edges themselves, 0 and 600, still count as on the pitch; one pixel further is out,
    // whether the ball is grounded or in flight.
    const SideCase cases[] = {
        {600, Grounded, false}, {0, Grounded, false},   {601, Grounded, true},
        {-1, Grounded, true},   {-1, YellowShot, true}, {601, RedShot, true},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useBallTestPitch();
        placeBall(c.x, 300, c.flight);
        match.possession = Red;
        // Both flights would carry the ball back onto the pitch, had they run first.
        match.shotAngle = pi;
        // Flying first, the red shot would go from 601 to 592 and the yellow one from -1 to 2, and
        // neither would be whistled. The expected reset therefore pins the side check ahead of the
        // flight.
        match.shotDrift = 1.0;
        stepBall();
        if (c.whistled) {
            EXPECT_TRUE(ballOnKickoffSpot()) << c.x;
            EXPECT_EQ(match.ballFlight, Grounded) << c.x;
            EXPECT_EQ(match.possession, NoOne) << c.x;
            EXPECT_TRUE(onlyTheWhistleSounded()) << c.x;
        } else {
            EXPECT_EQ(match.ballX, c.x);
            EXPECT_EQ(match.ballY, 300);
            EXPECT_EQ(match.possession, Red);
            EXPECT_EQ(virtualPlatform.soundCount, 0) << c.x;
        }
    }
}

struct AngleCase {
    double angle;
    int32_t dx, dy;
};

TEST_F(Ball, ARedShotMovesNinePixelsAlongItsAngleTruncatedTowardZero)
{
    // Each offset is nine times the cosine and sine with the fraction cut off. For 90.0 radians
    // that is -4.03 and 8.05, hence -4 and 8.
    const AngleCase cases[] = {
        {-pi / 4, 6, -6},       // up and right
        {-3 * pi / 4, -6, -6},  // up and left: -6.36 truncates to -6, not -7
        {-pi / 2, 0, -9},       // straight up
        {-pi / 2 + 0.1, 0, -8}, // 5.7 degrees off the vertical still goes straight
        {pi / 2, 0, 9},         // straight down
        {90.0, -4, 8},          // the release angle, in radians
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useBallTestPitch();
        placeBall(300, 300, RedShot);
        match.shotAngle = c.angle;
        // The second step shows that the cut fraction is lost, not saved up: at -pi / 2 + 0.1 the
        // ball goes from 300 to 292 to 284, where carrying the 8.955 along would reach 282.
        for (int step = 1; step <= 2; ++step) {
            stepBall();
            EXPECT_EQ(match.ballX, 300 + step * c.dx) << c.angle;
            EXPECT_EQ(match.ballY, 300 + step * c.dy) << c.angle;
        }
        EXPECT_EQ(match.ballFlight, RedShot);
    }
}

TEST_F(Ball, AMissedRedShotFliesOnAtMinusTenAndIsResetSilentlyBelowIt)
{
    // At x 100 the ball passes left of the goal zone, so no goal can interfere. The first step
    // ends exactly on -10, which is still allowed; the second reaches -19 and resets the ball
    // within that same step.
    placeBall(100, -1, RedShot);
    match.shotAngle = -pi / 2;
    stepBall();
    EXPECT_EQ(match.ballY, -10);
    EXPECT_EQ(match.ballFlight, RedShot);

    stepBall();
    EXPECT_TRUE(ballOnKickoffSpot());
    EXPECT_EQ(match.ballFlight, Grounded);
    EXPECT_EQ(virtualPlatform.soundCount, 0);
    EXPECT_EQ(match.redScore, 0);
}

TEST_F(Ball, AYellowShotFallsNinePixelsAndDriftsByItsVariant)
{
    // Variant 1 drifts three pixels right and variant 2 three left, while 0 and 3 fall straight.
    const double drifts[] = {0.0, 1.0, 2.0, 3.0};
    const int32_t expectedX[] = {300, 303, 297, 300};
    for (int i = 0; i < 4; ++i) {
        useBallTestPitch();
        placeBall(300, 300, YellowShot);
        match.shotDrift = drifts[i];
        stepBall();
        EXPECT_EQ(match.ballX, expectedX[i]) << drifts[i];
        EXPECT_EQ(match.ballY, 309) << drifts[i];
        EXPECT_EQ(match.ballFlight, YellowShot);
    }
}

TEST_F(Ball, AMissedYellowShotIsResetSilentlyBeyondFiveBelowThePitch)
{
    // The limit is 670 + 5 = 675: from 666 the ball lands on it and flies on, from 667 it lands on
    // 676 and is reset.
    placeBall(100, 666, YellowShot);
    stepBall();
    EXPECT_EQ(match.ballY, 675);
    EXPECT_EQ(match.ballFlight, YellowShot);

    placeBall(100, 667, YellowShot);
    stepBall();
    EXPECT_TRUE(ballOnKickoffSpot());
    EXPECT_EQ(match.ballFlight, Grounded);
    EXPECT_EQ(virtualPlatform.soundCount, 0);
}

struct ZoneCase {
    int32_t x, y;
    bool inside;
};

TEST_F(Ball, TheTopGoalZoneStopsTenShortOnTheRightAndFifteenAtTheBottom)
{
    // The picture spans x 220..380 and y 5..65, so the zone ends at 380 - 10 = 370 and 65 - 15 =
    // 50. The outside rows break one limit at a time, so each edge is tested alone.
    const ZoneCase cases[] = {
        {220, 5, true},  {370, 50, true},  {370, 5, true},   {220, 50, true},  {219, 30, false}, {371, 30, false},
        {300, 4, false}, {300, 51, false}, {375, 30, false}, {300, 60, false}, // drawn as goal, but outside the zone
    };
    for (const ZoneCase& c : cases) {
        // A grounded ball can be inside: the zone check looks at position alone, and the demand
        // for a shot in flight belongs to stepBall.
        placeBall(c.x, c.y, Grounded);
        EXPECT_EQ(ballInTopGoalZone(), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(Ball, TheBottomGoalZoneIncludesAllFourEdgesOfItsPicture)
{
    // With the top goal's 160 x 60 size, 321 and 646 would lie inside and those rows would fail.
    const ZoneCase cases[] = {
        {220, 605, true},  {320, 645, true},  {320, 605, true},  {220, 645, true},
        {219, 620, false}, {321, 620, false}, {300, 604, false}, {300, 646, false},
    };
    for (const ZoneCase& c : cases) {
        placeBall(c.x, c.y, Grounded);
        EXPECT_EQ(ballInBottomGoalZone(), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(Ball, GoalRectanglesLeftOfOrAboveTheWindowKeepTheirSign)
{
    // The top zone now runs over x -100..50 and y -20..25, the bottom one over x -100..0 and y
    // -20..20. A corner read as unsigned would become a large positive number and shut out the
    // ball at (-100, -20).
    match.topGoalRect.x = -100;
    match.topGoalRect.y = -20;
    match.bottomGoalRect.x = -100;
    match.bottomGoalRect.y = -20;
    placeBall(-100, -20, Grounded);
    EXPECT_TRUE(ballInTopGoalZone());
    EXPECT_TRUE(ballInBottomGoalZone());
    placeBall(51, 25, Grounded);
    EXPECT_FALSE(ballInTopGoalZone());
    placeBall(1, 21, Grounded);
    EXPECT_FALSE(ballInBottomGoalZone());
}

TEST_F(Ball, AGoalWhistlesCountsResetsSendsEveryoneHomeAndPausesOneSecond)
{
    // From 56 the shot reaches 47: the zone is tested after the flight step.
    placeBall(300, 56, RedShot);
    match.shotAngle = -pi / 2;
    match.possession = Red;
    // Two players get states other than Return, so the loop below can't pass merely because nobody
    // was changed.
    match.redTeam[2].state = Chase;
    match.yellowTeam[4].state = Carry;
    stepBall();

    EXPECT_EQ(match.redScore, 1);
    EXPECT_EQ(match.yellowScore, 0);
    EXPECT_TRUE(ballOnKickoffSpot());
    EXPECT_EQ(match.ballFlight, Grounded);
    EXPECT_EQ(match.possession, NoOne);
    EXPECT_TRUE(onlyTheWhistleSounded());
    EXPECT_EQ(virtualPlatform.delayMs, 1000u);
    for (int i = 0; i < teamSize; ++i) {
        EXPECT_EQ(match.redTeam[i].state, Return) << i;
        EXPECT_EQ(match.yellowTeam[i].state, Return) << i;
    }
}

struct BottomGoalCase {
    BallFlight flight;
    double shotAngle;
};

TEST_F(Ball, EitherSidesShotIntoTheBottomGoalCountsForYellow)
{
    // Both shots go from 600, above the zone, to 609 inside it. The goal entered decides who
    // scores, not who shot.
    const BottomGoalCase cases[] = {{YellowShot, 0.0}, {RedShot, pi / 2}};
    for (const BottomGoalCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useBallTestPitch();
        placeBall(300, 600, c.flight);
        match.shotAngle = c.shotAngle;
        stepBall();
        EXPECT_EQ(match.yellowScore, 1) << c.flight;
        EXPECT_EQ(match.redScore, 0) << c.flight;
        EXPECT_TRUE(ballOnKickoffSpot()) << c.flight;
        EXPECT_TRUE(onlyTheWhistleSounded()) << c.flight;
        EXPECT_EQ(virtualPlatform.delayMs, 1000u) << c.flight;
    }
}

TEST_F(Ball, AGroundedBallLyingInAGoalScoresNothing)
{
    // Rows 20 and 620 lie inside the top and bottom zones at x 300, so only the missing flight
    // keeps these from being goals.
    const int32_t goalRows[] = {20, 620};
    for (int32_t y : goalRows) {
        placeBall(300, y, Grounded);
        stepBall();
        EXPECT_EQ(match.ballX, 300);
        EXPECT_EQ(match.ballY, y);
        EXPECT_EQ(match.redScore + match.yellowScore, 0);
        EXPECT_EQ(virtualPlatform.soundCount, 0);
        EXPECT_EQ(virtualPlatform.delayMs, 0u);
    }
}

} // namespace
