// walk_home_test.cpp: the walk home both teams share, run through each team's own turn.
#include "fixtures.h"
#include "match/red_team.h"
#include "match/yellow_team.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// Where a player walking home starts, from its home, and whether it stops there:
// the distance is measured at the start of the turn and truncated to whole pixels.
struct WalkHomeCase {
    int32_t dx, dy;
    bool stops;
};

constexpr WalkHomeCase walks[] = {
    {0, 14, true},   // just within reach
    {0, 15, false},  // just beyond it
    {11, 10, true},  // 14.87 pixels away, measured as 14
    {11, 11, false}, // 15.56, measured as 15
    {1, 0, true},    // a step of 2 does not pass home
};

// Each coordinate moves 2 pixels toward home and never past it.
int32_t afterStep(int32_t offset) { return offset - std::min<int32_t>(offset, 2); }

template <typename Player>
void expectWalksHome(const char* team, Player (&players)[teamSize], void (*turn)(int), int index, Position ball)
{
    for (const WalkHomeCase& walk : walks) {
        SCOPED_TRACE(std::string(team) + ", " + rowOf(walks, walk));
        useStandardPictures();
        putBall(ball.first, ball.second, NoOne);
        Player& player = players[index];
        player.x = player.homeX + walk.dx;
        player.y = player.homeY + walk.dy;
        player.state = Return;
        turn(index);
        EXPECT_EQ(where(player), Position(player.homeX + afterStep(walk.dx), player.homeY + afterStep(walk.dy)));
        EXPECT_EQ(player.state, walk.stops ? Idle : Return);
    }
}

// The ball lies far from both players, so neither turns to chase it.
TEST(WalkHome, APlayerOfEitherTeamStepsHomeAndStopsWithin14PixelsOfIt)
{
    expectWalksHome("Red's back", match.redTeam, runRedTurn, Back, {300, 100});
    expectWalksHome("Yellow's keeper", match.yellowTeam, runYellowTurn, Keeper, {300, 600});
}

} // namespace
