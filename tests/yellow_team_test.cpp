// yellow_team_test.cpp: the Yellow players' chase, take, run at goal, shot and support (the walk home:
// walk_home_test.cpp).
#include "fixtures.h"
#include "match/ball.h"
#include "match/numeric.h"
#include "match/yellow_team.h"
#include "platform/virtual/platform_virtual.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

// Checks Yellow's rules by placing players and the ball at exact pixel distances, running turns,
// and comparing states, places, possession and sound. Rules about one player run the keeper alone
// through runYellowTurn; rules that depend on teammates or on the order of turns run
// stepYellowTeam. Both work on the shared match, so table rows restore the standard pictures
// before setting up their own situation. Paired distances such as 169 and 170 pin the last pixel
// of a limit, and expected places follow from steps of 2 px on each axis.
void putYellow(int index, int32_t x, int32_t y, PlayerState state)
{
    match.yellowTeam[index].x = x;
    match.yellowTeam[index].y = y;
    match.yellowTeam[index].state = state;
}

// The count matters as much as the channel: a second sound of any kind makes this false.
bool onlyTheKickSounded() { return virtualPlatform.soundCount == 1 && virtualPlatform.sounds[0] == kickChannel; }

// The standard pictures: 30 x 30 players (carry point x + 15, y + 20) and the
// bottom goal at (220, 605), 160 x 60, so the goal point is (300, 665). Yellow
// homes: (285, 53), (285, 155), (285, 260), (100, 205), (440, 205).
class YellowTeam : public ::testing::Test {
protected:
    void SetUp() override { useStandardPictures(); }
};

struct TriggerCase {
    // Pixels from the player's own x, y straight down to the ball, not from its carry point.
    int32_t distance;
    PlayerState start;
    Possession holder;
    PlayerState end;
    // Place after one turn, which shows which target the player stepped toward, if any.
    Position endAt;
};

TEST_F(YellowTeam, ABallWithin169PixelsTurnsAPlayerNotWalkingHomeToChaseIt)
{
    // The keeper stands straight above the ball; its home is (285, 53).
    const TriggerCase cases[] = {
        {169, Idle, NoOne, Chase, {300, 133}},
        {170, Idle, NoOne, Idle, {300, 130}},
        {100, Idle, Red, Chase, {300, 202}},
        {100, Return, NoOne, Return, {298, 198}}, // ignores the ball on its way home
        {100, Idle, Yellow, Idle, {300, 200}},
        {100, Chase, Yellow, Chase, {300, 202}}, // a teammate's take does not stop it
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        // SetUp runs once per test, not once per row, so without this a row would start from what
        // the previous one left.
        useStandardPictures();
        putBall(300, 300, c.holder);
        // Row one starts at y = 300 - 169 = 131 and ends at 133: the turn that triggers the chase
        // also takes its first step.
        putYellow(Keeper, 300, 300 - c.distance, c.start);
        runYellowTurn(Keeper);
        EXPECT_EQ(match.yellowTeam[Keeper].state, c.end) << c.distance << " " << c.start << " " << c.holder;
        EXPECT_EQ(where(match.yellowTeam[Keeper]), c.endAt) << c.distance << " " << c.start << " " << c.holder;
    }
}

TEST_F(YellowTeam, WhileYellowHoldsTheBallBackAndLeftWingChaseItFromAnywhere)
{
    // The nearest home, (285, 260), is 340 px above this ball, so the 169 px trigger cannot
    // explain a chase here.
    putBall(300, 600, Yellow);
    for (YellowPlayer& player : match.yellowTeam)
        player.state = Return;
    // Players set to Return while already standing at home turn Idle without moving; the Back and
    // LeftWing chase instead, one diagonal step from home.
    stepYellowTeam();
    const PlayerState states[teamSize] = {Idle, Chase, Idle, Chase, Idle};
    const Position places[teamSize] = {{285, 53}, {287, 157}, {285, 260}, {102, 207}, {440, 205}};
    for (int i = 0; i < teamSize; ++i) {
        EXPECT_EQ(match.yellowTeam[i].state, states[i]) << i;
        EXPECT_EQ(where(match.yellowTeam[i]), places[i]) << i;
    }
}

TEST_F(YellowTeam, ABackCarryingTheBallKeepsCarryingIt)
{
    putYellow(Back, 285, 155, Carry);
    // This is the Back's carry point, (285 + 15, 155 + 20). The ball is set there before the Back
    // moves, so afterwards it still lies at (300, 175), one step behind.
    putBall(300, 175, Yellow);
    stepYellowTeam();
    EXPECT_EQ(match.yellowTeam[Back].state, Carry);
    EXPECT_EQ(where(match.yellowTeam[Back]), Position(287, 157));
    EXPECT_EQ(whereBall(), Position(300, 175));
    // The chase rule is in force this turn, so the Back kept Carry in spite of it.
    EXPECT_EQ(match.yellowTeam[LeftWing].state, Chase);
}

struct TakeCase {
    int32_t distance;
    Possession holder;
    BallFlight flight;
    bool takes;
};

TEST_F(YellowTeam, AChaserTakesTheBallWithin14PixelsWhoeverHoldsIt)
{
    const TakeCase cases[] = {
        {14, NoOne, Grounded, true},  {15, NoOne, Grounded, false},  {14, Red, Grounded, true},
        {14, Yellow, Grounded, true}, {14, NoOne, YellowShot, true}, {14, Red, RedShot, true},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        putBall(300, 300, c.holder);
        match.ballFlight = c.flight;
        // The limit applies to the distance before the step: from 15 px the chaser ends 13 px away
        // and still has not taken the ball.
        putYellow(Keeper, 300, 300 - c.distance, Chase);
        runYellowTurn(Keeper);
        const YellowPlayer& taker = match.yellowTeam[Keeper];
        if (c.takes) {
            // Chase step to (300, 288), ball at that carry point, then 2 px toward the goal.
            EXPECT_EQ(taker.state, Carry) << c.holder << " " << c.flight;
            EXPECT_EQ(where(taker), Position(300, 290)) << c.holder << " " << c.flight;
            EXPECT_EQ(whereBall(), Position(315, 308)) << c.holder << " " << c.flight;
            EXPECT_EQ(match.possession, Yellow);
            EXPECT_EQ(match.ballFlight, Grounded);
        } else {
            EXPECT_EQ(taker.state, Chase);
            EXPECT_EQ(where(taker), Position(300, 287));
            EXPECT_EQ(whereBall(), Position(300, 300));
            EXPECT_EQ(match.possession, NoOne);
        }
    }
}

TEST_F(YellowTeam, ACarrierShootsFrom249PixelsOfTheBottomGoalPicturesLowerMiddle)
{
    // A bottom goal picture of its own size puts the goal point at (220 + 50, 605 + 40).
    for (int32_t distance : {249, 250}) {
        useStandardPictures();
        // With the standard 160 x 60 picture the goal point would be (300, 665), at least 269 px
        // from both starts, and neither would shoot.
        match.sizes.bottomGoal = {100, 40};
        const int32_t y = 645 - distance;
        putYellow(Keeper, 270, y, Carry);
        // Far from the carrier on purpose: finding the ball at (285, y + 20) shows that the turn
        // itself brings it to the carry point.
        putBall(0, 0, Yellow);
        runYellowTurn(Keeper);
        const YellowPlayer& carrier = match.yellowTeam[Keeper];
        EXPECT_EQ(whereBall(), Position(285, y + 20)) << distance;
        // Range is judged before the move: the carrier starting at 250 steps to 248 and still
        // keeps the ball.
        if (distance == 249) {
            EXPECT_EQ(match.ballFlight, YellowShot);
            EXPECT_EQ(match.possession, NoOne);
            EXPECT_EQ(carrier.state, Return);
            EXPECT_EQ(where(carrier), Position(272, y)); // 2 px toward goal, then 2 px toward home
            EXPECT_TRUE(onlyTheKickSounded());
        } else {
            EXPECT_EQ(match.ballFlight, Grounded);
            EXPECT_EQ(match.possession, Yellow);
            EXPECT_EQ(carrier.state, Carry);
            EXPECT_EQ(where(carrier), Position(270, y + 2));
            EXPECT_EQ(virtualPlatform.soundCount, 0);
        }
    }
}

TEST_F(YellowTeam, EachShotDrawsItsDriftFromTheNextRandomValueUpToThree)
{
    constexpr int shots = 16;
    seedRandom(11);
    std::vector<double> draws;
    for (int i = 0; i < shots; ++i)
        draws.push_back(randomUpTo(3));
    // Guards the seed: all four drifts must occur in the 16 draws, or the comparison below would
    // prove less.
    ASSERT_EQ(std::set<double>(draws.begin(), draws.end()), (std::set<double>{0.0, 1.0, 2.0, 3.0}));

    // Replays the same sequence, so a shot that used more or fewer than one random value would put
    // later drifts out of step.
    seedRandom(11);
    for (int i = 0; i < shots; ++i) {
        // Shooting sends the keeper into Return, so it must be made a carrier again for the next
        // shot.
        putYellow(Keeper, 300, 416, Carry);
        runYellowTurn(Keeper);
        ASSERT_EQ(match.ballFlight, YellowShot);
        EXPECT_EQ(match.shotDrift, draws[i]) << "shot " << i;
    }
}

// Two carriers: the shooter at (300, 416), 249 px from the goal point, and the
// other at (100, 300), out of range, with the ball at the other's feet.
void putTwoCarriers(int shooter, int other)
{
    putYellow(shooter, 300, 416, Carry);
    putYellow(other, 100, 300, Carry);
    putBall(115, 320, Yellow);
}

TEST_F(YellowTeam, TheLaterOfTwoCarriersUndoesTheEarliersShot)
{
    // The Keeper's turn comes before the Centre's. It shoots, then the Centre, still in Carry,
    // sets the ball at its own feet, grounds it and claims it.
    putTwoCarriers(Keeper, Centre);
    stepYellowTeam();
    // The kick is the remaining trace of the shot, since flight and possession have been
    // overwritten by the end of the step.
    EXPECT_TRUE(onlyTheKickSounded());
    EXPECT_EQ(match.yellowTeam[Keeper].state, Return);
    EXPECT_EQ(match.yellowTeam[Centre].state, Carry);
    EXPECT_EQ(where(match.yellowTeam[Centre]), Position(102, 302));
    EXPECT_EQ(whereBall(), Position(115, 320));
    EXPECT_EQ(match.ballFlight, Grounded);
    EXPECT_EQ(match.possession, Yellow);
}

TEST_F(YellowTeam, TheLaterCarriersShotFliesOneStepBeforeTheEarlierPullsItBack)
{
    // Roles swapped: the Keeper carries first, then the Centre's shot from (300 + 15, 416 + 20)
    // has the last word this step.
    putTwoCarriers(Centre, Keeper);
    stepYellowTeam();
    EXPECT_EQ(match.ballFlight, YellowShot);
    EXPECT_EQ(match.possession, NoOne);
    EXPECT_EQ(whereBall(), Position(315, 436));

    stepBall();
    // One step of flight adds 9 px to y; x is left unchecked because the drift is random.
    EXPECT_EQ(match.ballY, 445);
    // The Centre is now in Return and cannot shoot again, while the Keeper's Carry state outlasts
    // the loss of possession and pulls the ball back.
    stepYellowTeam();
    EXPECT_EQ(whereBall(), Position(117, 322)); // the keeper's carry point after its first move
    EXPECT_EQ(match.ballFlight, Grounded);
    EXPECT_EQ(match.possession, Yellow);
}

} // namespace
