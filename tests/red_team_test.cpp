// red_team_test.cpp: the Red players' chase, take, dribble, release and wing runs (the walk home: walk_home_test.cpp).
#include "fixtures.h"
#include "match/ball.h"
#include "match/red_team.h"
#include "match/yellow_team.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// The home, the selected flag, distBall and match.selectedIndex keep their values, so a test that
// depends on one of them sets it itself.
void putRed(int index, int32_t x, int32_t y, PlayerState state)
{
    match.redTeam[index].x = x;
    match.redTeam[index].y = y;
    match.redTeam[index].state = state;
}

// The standard pictures: 30 x 30 players (carry point x + 15, y - 7), the top
// goal at (220, 5), so the wing points are (170, 5) and (370, 5). Red homes:
// (285, 605), (285, 485), (285, 365), (100, 435), (440, 435).
class RedTeam : public ::testing::Test {
protected:
    void SetUp() override { useStandardPictures(); }
};

TEST_F(RedTeam, SelectingAPlayerSendsEveryOtherPlayerThatIsNotIdleHome)
{
    // Each state a player can be in before the selection is here. Player 2 and player 4 both start
    // in Chase, so they show the difference that being selected makes.
    const PlayerState before[teamSize] = {Idle, Carry, Chase, Return, Chase};
    for (int i = 0; i < teamSize; ++i) {
        match.redTeam[i].state = before[i];
        // Every flag starts set, so the test sees the four others being cleared and not merely
        // left at 0.
        match.redTeam[i].selected = 1;
    }
    // The call selects player 2 but does not put it in Chase; it keeps the state it had.
    selectRedPlayer(2);
    const PlayerState after[teamSize] = {Idle, Return, Chase, Return, Return};
    for (int i = 0; i < teamSize; ++i) {
        EXPECT_EQ(match.redTeam[i].state, after[i]) << i;
        EXPECT_EQ(match.redTeam[i].selected, i == 2 ? 1 : 0) << i;
    }
    EXPECT_EQ(match.selectedIndex, 2);
}

// distance is how far below the ball the player starts, and endAt is where it stands after one
// turn.
struct TriggerCase {
    int32_t distance;
    PlayerState start;
    Possession holder;
    PlayerState end;
    Position endAt;
};

TEST_F(RedTeam, ALooseBallWithin149PixelsTurnsAPlayerToChaseIt)
{
    // The keeper stands straight below the ball; its home is (285, 605).
    const TriggerCase cases[] = {
        {149, Idle, NoOne, Chase, {300, 448}},    {150, Idle, NoOne, Idle, {300, 450}},
        {149, Return, NoOne, Chase, {300, 448}}, // turned back on its way home
        {150, Return, NoOne, Return, {298, 452}}, {149, Idle, Yellow, Chase, {300, 448}},
        {149, Idle, Red, Idle, {300, 449}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        // Another player is selected first, so that a chase shows as a change of selectedIndex
        // from 1 to 0.
        match.selectedIndex = 1;
        putBall(300, 300, c.holder);
        // A chase moves 1 pixel in the same turn that starts it: from 300 + 149 = 449 to 448. A
        // player still on its way home moves 2 pixels on each axis, so from (300, 450) toward
        // (285, 605) it reaches (298, 452).
        putRed(0, 300, 300 + c.distance, c.start);
        runRedTurn(0);
        const bool chased = c.end == Chase;
        EXPECT_EQ(match.redTeam[0].state, c.end) << c.distance << " " << c.start << " " << c.holder;
        EXPECT_EQ(where(match.redTeam[0]), c.endAt) << c.distance << " " << c.start << " " << c.holder;
        EXPECT_EQ(match.selectedIndex, chased ? 0 : 1);
        EXPECT_EQ(match.redTeam[0].selected, chased ? 1 : 0);
    }
}

TEST_F(RedTeam, OfTwoChasersTheLaterInOrderEndsSelectedAndBothCloseIn)
{
    // Both players start 100 pixels from the ball, and the other three are at homes more than 149
    // pixels away, so they stay out of it.
    putBall(300, 100, NoOne);
    putRed(0, 300, 200, Idle);
    putRed(2, 400, 100, Idle);
    const Position expected[][2] = {{{300, 199}, {399, 100}}, {{300, 198}, {398, 100}}};
    for (const auto& step : expected) {
        SCOPED_TRACE(rowOf(expected, step));
        // Player 0 turns to chase, is selected and moves 1 pixel; then player 2 does the same, and
        // its selection sends player 0 home. In the second step player 0, now in Return, turns
        // back and sends player 2 home, until player 2's own turn reverses that. Both therefore
        // gain a pixel a step, though the states after each step are the same.
        stepRedTeam();
        EXPECT_EQ(where(match.redTeam[0]), step[0]);
        EXPECT_EQ(where(match.redTeam[2]), step[1]);
        EXPECT_EQ(match.redTeam[0].state, Return);
        EXPECT_EQ(match.redTeam[0].selected, 0);
        EXPECT_EQ(match.redTeam[2].state, Chase);
        EXPECT_EQ(match.redTeam[2].selected, 1);
        EXPECT_EQ(match.selectedIndex, 2);
    }
}

TEST_F(RedTeam, ATakeSendsTheOtherChaserHomeBeforeItCanTakeTheBall)
{
    putBall(300, 100, NoOne);
    // The marker is where player 0's chase step ends, one pixel up from 114, so the new carrier
    // has nowhere to dribble.
    match.targetX = 300;
    match.targetY = 113;
    putRed(0, 300, 114, Chase);
    putRed(2, 300, 88, Chase); // nearer the ball, but later in the order
    stepRedTeam();
    EXPECT_EQ(match.redTeam[0].state, Carry);
    EXPECT_EQ(match.selectedIndex, 0);
    EXPECT_EQ(match.possession, Red);
    // The ball jumps to the carry point of (300, 113): 300 + 15 and 113 - 7.
    EXPECT_EQ(whereBall(), Position(315, 106));
    EXPECT_EQ(match.redTeam[2].state, Return);
    EXPECT_EQ(match.redTeam[2].selected, 0);
    // Player 2 was 12 pixels from the ball, but the take came first in the order. Its own turn is
    // already a walk home, 2 pixels on each axis from (300, 88) toward (285, 365).
    EXPECT_EQ(where(match.redTeam[2]), Position(298, 90));
}

struct TakeCase {
    int32_t distance;
    Possession holder;
    BallFlight flight;
    bool takes;
};

TEST_F(RedTeam, AChaserTakesTheBallWithin14PixelsUnlessRedHoldsIt)
{
    // The distance before the chase step counts: a player that starts 15 away ends the turn 14
    // away and still does not take the ball. The RedShot row shows that a ball in flight can be
    // taken too.
    const TakeCase cases[] = {
        {14, NoOne, Grounded, true}, {15, NoOne, Grounded, false}, {14, Yellow, Grounded, true},
        {14, NoOne, RedShot, true},  {14, Red, Grounded, false},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        match.selectedIndex = 1;
        match.targetX = 300;
        match.targetY = 300 + c.distance - 1; // where the 1 px chase step ends
        putBall(300, 300, c.holder);
        match.ballFlight = c.flight;
        putRed(0, 300, 300 + c.distance, Chase);
        runRedTurn(0);
        const RedPlayer& taker = match.redTeam[0];
        EXPECT_EQ(where(taker), Position(300, 299 + c.distance)) << c.distance << " " << c.holder;
        if (c.takes) {
            EXPECT_EQ(taker.state, Carry) << c.distance << " " << c.holder;
            EXPECT_EQ(match.selectedIndex, 0);
            EXPECT_EQ(match.possession, Red);
            // A take grounds the ball, which matters for the row where it was in flight.
            EXPECT_EQ(match.ballFlight, Grounded);
            // The carry point of the position reached by the chase step.
            EXPECT_EQ(whereBall(), Position(315, 292 + c.distance));
        } else {
            EXPECT_EQ(taker.state, Chase) << c.distance << " " << c.holder;
            EXPECT_EQ(match.possession, c.holder);
            EXPECT_EQ(whereBall(), Position(300, 300));
        }
    }
}

struct DribbleCase {
    Position from, target, to;
};

TEST_F(RedTeam, TheCarrierDribblesTwoPixelsRightOrDownAndThreeLeftOrUp)
{
    // From (100, 100) toward (200, 0) the carrier goes 2 right and 3 up, to (102, 97). A target
    // nearer than a step is reached exactly, as (101, 99) is. In the last row -3 + 2 would be -1,
    // but the carrier ends at 0, the top limit.
    const DribbleCase cases[] = {
        {{100, 100}, {200, 0}, {102, 97}}, {{100, 100}, {101, 99}, {101, 99}}, {{100, 100}, {0, 200}, {97, 102}},
        {{100, 2}, {100, 0}, {100, 0}},    {{100, -3}, {100, 10}, {100, 0}},
    };
    for (const DribbleCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        const auto [x, y] = c.from;
        putRed(0, x, y, Carry);
        // The ball starts at the carry point, about 17 pixels from the player, well within the 40
        // at which a carrier loses it.
        putBall(x + 15, y - 7, Red);
        match.targetX = c.target.first;
        match.targetY = c.target.second;
        runRedTurn(0);
        EXPECT_EQ(where(match.redTeam[0]), c.to) << x << "," << y;
        EXPECT_EQ(match.redTeam[0].state, Carry);
        // The ball is placed before the carrier moves, so it stays at the carry point of the
        // turn's starting position.
        EXPECT_EQ(whereBall(), Position(x + 15, y - 7));
    }
}

TEST_F(RedTeam, TheCarriedBallTrailsTheCarrierByOneStep)
{
    putRed(0, 100, 100, Carry);
    putBall(100, 100, Red);
    match.targetX = 200;
    match.targetY = 0;
    runRedTurn(0);
    // The first turn brings the ball to the carry point of (100, 100) and then moves the carrier
    // to (102, 97), from which the next turn places the ball.
    EXPECT_EQ(whereBall(), Position(115, 93));
    runRedTurn(0);
    EXPECT_EQ(where(match.redTeam[0]), Position(104, 94));
    EXPECT_EQ(whereBall(), Position(117, 90)); // from (102, 97), where the first turn ended
}

struct LostCase {
    int32_t distance;
    Position home;
    PlayerState end;
    Position endAt;
};

TEST_F(RedTeam, ACarrierBeyond40PixelsGoesHomeButPullsTheBallBackOnceMore)
{
    // The ball lies at a Yellow carrier's feet; the Red carrier takes it back.
    const LostCase cases[] = {
        {40, {300, 400}, Carry, {300, 300}},
        {41, {300, 400}, Return, {300, 302}},
        {41, {300, 310}, Idle, {300, 302}}, // home reached in the same turn
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        match.targetX = 300;
        match.targetY = 300;
        putRed(0, 300, 300, Carry);
        match.redTeam[0].homeX = c.home.first;
        match.redTeam[0].homeY = c.home.second;
        putBall(300, 300 + c.distance, Yellow);
        // The ball starts in flight so that the pull can be seen to ground it as well as to change
        // its holder.
        match.ballFlight = YellowShot;
        runRedTurn(0);
        EXPECT_EQ(match.redTeam[0].state, c.end) << c.distance;
        EXPECT_EQ(where(match.redTeam[0]), c.endAt) << c.distance;
        EXPECT_EQ(whereBall(), Position(315, 293)) << c.distance;
        EXPECT_EQ(match.possession, Red);
        EXPECT_EQ(match.ballFlight, Grounded);
    }
}

TEST_F(RedTeam, ARedCarrierTakesTheBallBackFromAYellowCarrierUntilYellowsTurn)
{
    match.targetX = 300;
    match.targetY = 300;
    putRed(0, 300, 300, Carry);
    match.yellowTeam[2].x = 300;
    match.yellowTeam[2].y = 260;
    match.yellowTeam[2].state = Carry;
    // The ball is 25 pixels from the Red carrier, within its 40, so the player stays in Carry and
    // can pull the ball over.
    putBall(315, 280, Yellow);

    stepRedTeam();
    EXPECT_EQ(whereBall(), Position(315, 293));
    EXPECT_EQ(match.possession, Red);
    EXPECT_EQ(match.redTeam[0].state, Carry);

    stepYellowTeam();
    // Yellow's carry point is below the player, at (300 + 15, 260 + 20). Both carriers remain in
    // Carry, so the ball belongs to the team that had the last turn.
    EXPECT_EQ(whereBall(), Position(315, 280));
    EXPECT_EQ(match.possession, Yellow);
    EXPECT_EQ(match.redTeam[0].state, Carry);
}

TEST_F(RedTeam, TheSelectedPlayerBeyond50PixelsReleasesTheBallToward90Radians)
{
    // Both distances are past the carrier's limit of 40, so the player turns home either way; the
    // step from 50 to 51 decides the release alone.
    for (int32_t distance : {50, 51}) {
        useStandardPictures();
        match.targetX = 300;
        match.targetY = 300;
        putRed(0, 300, 300, Carry);
        putBall(300, 300 + distance, Red);
        stepRedTeam();
        // The carrier's own turn grounds the ball again; the later turns release it.
        EXPECT_EQ(match.redTeam[0].state, Return);
        EXPECT_EQ(where(match.redTeam[0]), Position(298, 302));
        EXPECT_EQ(whereBall(), Position(315, 293));
        EXPECT_EQ(match.possession, Red);
        if (distance == 50) {
            EXPECT_EQ(match.ballFlight, Grounded);
            continue;
        }
        // The release goes by the distance stored at the selected player's own turn, 51, even
        // though the ball has since been pulled back to (315, 293). Possession stays Red, unlike
        // after a shot by a click.
        EXPECT_EQ(match.ballFlight, RedShot);
        EXPECT_EQ(match.shotAngle, 90.0);
        stepBall();
        // The 90 is in radians, not degrees: its cosine is about -0.45 and its sine about 0.89, so
        // the ball moves 4 left and 8 down in its first step.
        EXPECT_EQ(whereBall(), Position(311, 301)); // toward Red's own half
    }
}

TEST_F(RedTeam, TheReleaseReadsTheSelectedPlayersDistanceFromTheLastStep)
{
    putBall(300, 300, Red);
    match.selectedIndex = 4;
    putRed(4, 300, 310, Idle);
    // Player 4 stands 10 pixels from the ball, so a fresh measurement would not release it. The
    // stored 51 does, during the turn of player 0.
    match.redTeam[4].distBall = 51; // its turn in this step is still to come
    runRedTurn(0);
    EXPECT_EQ(match.ballFlight, RedShot);
    EXPECT_EQ(match.shotAngle, 90.0);
    EXPECT_EQ(match.possession, Red);
}

// One turn of the player at index, begun at from in state start, with the ball held by holder.
struct WingCase {
    int index;
    Position from;
    PlayerState start;
    Possession holder;
    PlayerState end;
    Position to;
};

TEST_F(RedTeam, WingersRunForwardWhileRedHoldsTheBallAndPressAYellowCarrier)
{
    // A run goes 1 pixel on each axis toward the wing point, so (100, 435) becomes (101, 434).
    // From (170, 6) the winger reaches (170, 5), turns home and goes back 2 on each axis, to (168,
    // 7). Row 100 is still allowed after the step; row 99 is not, even when nobody holds the ball.
    const WingCase cases[] = {
        {LeftWing, {100, 435}, Idle, Red, Idle, {101, 434}},
        {RightWing, {440, 435}, Idle, Red, Idle, {439, 434}},
        {Centre, {285, 365}, Idle, Red, Idle, {285, 365}},
        {LeftWing, {170, 101}, Idle, Red, Idle, {170, 100}},
        {RightWing, {370, 200}, Idle, Red, Idle, {370, 199}}, // on the wing point's column
        {LeftWing, {170, 6}, Idle, Red, Return, {168, 7}},    // one row below the wing point
        // At y 99 it turns home: 1 px forward, then 2 px back in the same turn.
        {LeftWing, {170, 100}, Idle, Red, Return, {168, 101}},
        {LeftWing, {100, 99}, Idle, NoOne, Return, {100, 101}},
        {RightWing, {440, 435}, Idle, NoOne, Idle, {440, 435}},
        // Pressing overrides the wing limit, however far the ball is.
        {LeftWing, {100, 50}, Return, Yellow, Chase, {101, 51}},
        {RightWing, {440, 435}, Idle, Yellow, Chase, {441, 436}},
    };
    for (const WingCase& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        useStandardPictures();
        match.selectedIndex = 1;
        // The ball is more than 149 pixels from every starting point, so a Chase here comes from
        // pressing and not from the ball being near.
        putBall(500, 650, c.holder);
        putRed(c.index, c.from.first, c.from.second, c.start);
        runRedTurn(c.index);
        const RedPlayer& player = match.redTeam[c.index];
        EXPECT_EQ(player.state, c.end) << c.index << " from " << c.from.first << "," << c.from.second;
        EXPECT_EQ(where(player), c.to) << c.index << " from " << c.from.first << "," << c.from.second;
        // A winger that presses is not selected, unlike a player that chases because the ball is
        // near.
        EXPECT_EQ(match.selectedIndex, 1);
        EXPECT_EQ(player.selected, 0);
    }
}

TEST_F(RedTeam, AWingerCarryingTheBallDribblesInsteadOfRunningToTheWing)
{
    // Row 99 would send a winger without the ball home, so the unchanged state shows that carrying
    // exempts it. The marker is at the player's feet, so any movement would come from a wing run
    // or a walk home.
    putRed(LeftWing, 170, 99, Carry);
    putBall(185, 92, Red);
    match.selectedIndex = LeftWing;
    match.targetX = 170;
    match.targetY = 99;
    runRedTurn(LeftWing);
    EXPECT_EQ(match.redTeam[LeftWing].state, Carry);
    EXPECT_EQ(where(match.redTeam[LeftWing]), Position(170, 99));
    EXPECT_EQ(whereBall(), Position(185, 92));
}

} // namespace
