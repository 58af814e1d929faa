// clock_test.cpp: the match clock, the end of a match and the hold of suspended play.
#include "fixtures.h"
#include "match/step.h"
#include "platform/virtual/platform_virtual.h"

#include <gtest/gtest.h>

namespace {

// Sets the virtual time by hand, runs the clock and compares what it reads, then checks how a
// match is settled and what is held once play stops. The clock shows the seconds since clockBase,
// and one pass closes at most one minute, moving the base on by exactly 60. A long stall is
// therefore worked off over several passes at the same time.
struct ClockReading {
    int32_t minutes;
    uint32_t seconds;
    bool operator==(const ClockReading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ClockReading& r) { return out << r.minutes << " : " << r.seconds; }

// The time is absolute, not an advance, so repeating a value runs another pass with no time gone
// by.
ClockReading tickAt(Uint32 ms)
{
    virtualPlatform.ticks = ms;
    runClock();
    return {match.minutes, match.seconds};
}

class Clock : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStandardPictures();
        // The clock stands still while waiting is set, so it's cleared to have play running from
        // the start.
        match.waiting = false;
        match.introShown = false;
    }
};

TEST_F(Clock, CarriesAStallIntoTheNextMinuteInsteadOfStretchingIt)
{
    EXPECT_EQ(tickAt(30'000), (ClockReading{0, 30}));
    // The first pass closes the minute and reads 1 : 00; the second shows the remaining 100 - 60 =
    // 40 seconds.
    EXPECT_EQ(tickAt(100'000), (ClockReading{1, 0}));
    EXPECT_EQ(tickAt(100'000), (ClockReading{1, 40}));
    EXPECT_EQ(match.clockBase, 60u);
}

TEST_F(Clock, CountsTheTimeBeforeTheFirstPressBecauseTheBaseIsNeverReanchored)
{
    EXPECT_EQ(tickAt(75'000), (ClockReading{1, 0}));
    EXPECT_EQ(tickAt(75'016), (ClockReading{1, 15}));
}

TEST_F(Clock, ClosesAMinuteOnlyOnceSixtyWholeSecondsHavePassed)
{
    EXPECT_EQ(tickAt(59'999), (ClockReading{0, 59}));
    EXPECT_EQ(tickAt(60'000), (ClockReading{1, 0}));
    EXPECT_EQ(tickAt(119'999), (ClockReading{1, 59}));
}

TEST_F(Clock, EndsTheMatchAfterThreeRunningStepsFromALongWait)
{
    match.redScore = 1;
    // Three passes move the base to 60, 120 and 180. The third ends the match, sounds the final
    // whistle and clears clock and score, so redWon is what still tells the result.
    EXPECT_EQ(tickAt(200'000), (ClockReading{1, 0}));
    EXPECT_EQ(tickAt(200'000), (ClockReading{2, 0}));
    EXPECT_EQ(virtualPlatform.soundCount, 0);
    EXPECT_EQ(tickAt(200'000), (ClockReading{0, 0}));
    EXPECT_TRUE(match.matchOver);
    EXPECT_TRUE(match.waiting);
    ASSERT_EQ(virtualPlatform.soundCount, 1);
    EXPECT_EQ(virtualPlatform.sounds[0], finalWhistleChannel);
    EXPECT_TRUE(match.redWon);
    EXPECT_EQ(match.redScore, 0);
    EXPECT_EQ(match.clockBase, 180u);
}

TEST_F(Clock, NeverReadsThreeMinutes)
{
    // Steps of 250 ms land exactly on each full minute, where a reading of 3 could slip out; the
    // end is due at 180'000.
    for (Uint32 ms = 0; ms <= 185'000; ms += 250) {
        tickAt(ms);
        ASSERT_LT(match.minutes, 3) << ms;
        if (match.matchOver)
            break;
    }
    EXPECT_TRUE(match.matchOver);
}

TEST_F(Clock, StandsStillWhilePlayIsHeld)
{
    tickAt(20'000);
    // Waiting and matchOver are set in turn, showing that either one alone stops the clock.
    match.waiting = true;
    EXPECT_EQ(tickAt(50'000), (ClockReading{0, 20}));
    match.waiting = false;
    match.matchOver = true;
    EXPECT_EQ(tickAt(90'000), (ClockReading{0, 20}));
    EXPECT_EQ(match.clockBase, 0u);
}

struct Score {
    int32_t red, yellow;
    bool redWon;
};

TEST(SettleMatch, OnlyAWinCountsAsWonAndTheScoreIsCleared)
{
    const Score cases[] = {{0, 0, false}, {2, 2, false}, {1, 3, false}, {3, 2, true}, {1, 0, true}};
    for (const Score& c : cases) {
        SCOPED_TRACE(rowOf(cases, c));
        resetMatch();
        // Starts from the opposite answer, so settleMatch has to write the flag in every row,
        // draws included.
        match.redWon = !c.redWon;
        match.redScore = c.red;
        match.yellowScore = c.yellow;
        settleMatch();
        EXPECT_EQ(match.redWon, c.redWon) << c.red << " - " << c.yellow;
        EXPECT_EQ(match.redScore, 0);
        EXPECT_EQ(match.yellowScore, 0);
    }
}

TEST_F(Clock, TheFinalStepPutsTheBallOnTheSpotAndEveryoneHomewardBeforeTheTeamsRun)
{
    match.ballX = 40;
    match.ballY = 500;
    match.ballFlight = RedShot;
    match.possession = Yellow;
    match.redTeam[2].state = Carry;
    match.yellowTeam[4].state = Chase;
    match.minutes = 2;
    // At 180 seconds this leaves exactly 60 on the clock, so one pass ends the match. The hold
    // must run after runClock to act on that end within the same step.
    match.clockBase = 120;
    virtualPlatform.ticks = 180'000;
    runClock();
    holdSuspendedPlay();
    EXPECT_TRUE(match.matchOver);
    EXPECT_EQ(match.ballX, match.kickoffX);
    EXPECT_EQ(match.ballY, match.kickoffY);
    EXPECT_EQ(match.ballFlight, Grounded);
    EXPECT_EQ(match.possession, Yellow); // left as it was
    for (const RedPlayer& p : match.redTeam)
        EXPECT_EQ(p.state, Return);
    for (const YellowPlayer& p : match.yellowTeam)
        EXPECT_EQ(p.state, Return);
}

TEST_F(Clock, NothingIsHeldDuringPlay)
{
    match.ballX = 40;
    match.ballFlight = YellowShot;
    match.redTeam[1].state = Chase;
    holdSuspendedPlay();
    EXPECT_EQ(match.ballX, 40);
    EXPECT_EQ(match.ballFlight, YellowShot);
    EXPECT_EQ(match.redTeam[1].state, Chase);
}

} // namespace
