// match_state.cpp: the world record and the kick-off formation.
#include "match/match_state.h"

MatchState match;

namespace {

struct Home {
    int32_t x, y;
};

// RedPlayer and YellowPlayer are separate types that share these field names, so one template
// serves both.
template <typename Player>
void placeAtHome(Player& player, Home home, int index)
{
    player.homeX = home.x;
    player.homeY = home.y;
    player.x = home.x;
    player.y = home.y;
    // The array index becomes the role, so both home tables must list their entries in Role order,
    // from Keeper (0) to RightWing (4).
    player.role = index;
}

} // namespace

void layOutFormation()
{
    // Each operand is halved on its own (W/2 - w/2), as the pitch is drawn.
    const int32_t w = match.sizes.field.width;
    const int32_t h = match.sizes.field.height;
    const int32_t rw = match.sizes.redPlayer.width;
    const int32_t yw = match.sizes.yellowPlayer.width;
    const int32_t gh = match.sizes.topGoal.height;

    match.ballX = w / 2 - match.sizes.ball.width / 2;
    match.ballY = h / 2 - match.sizes.ball.height / 2;
    // While play is held, holdSuspendedPlay puts the ball back on this spot in every step.
    match.kickoffX = match.ballX;
    match.kickoffY = match.ballY;
    match.targetX = match.kickoffX;
    match.targetY = match.kickoffY;

    // With h = 600 the Red homes get y = 535, 450, 330, 400 and 400, all in the lower half.
    const Home redHomes[teamSize] = {
        {w / 2 - rw / 2, h - 65},   {w / 2 - rw / 2, h / 2 + 150}, {w / 2 - rw / 2, h / 2 + 30},
        {w / 2 - 200, h / 2 + 100}, {w / 2 + 140, h / 2 + 100},
    };
    const Home yellowHomes[teamSize] = {
        {w / 2 - yw / 2, gh - 7},   {w / 2 - yw / 2, h / 2 - 180}, {w / 2 - yw / 2, h / 2 - 75},
        {w / 2 - 200, h / 2 - 130}, {w / 2 + 140, h / 2 - 130},
    };
    for (int i = 0; i < teamSize; ++i) {
        placeAtHome(match.redTeam[i], redHomes[i], i);
        placeAtHome(match.yellowTeam[i], yellowHomes[i], i);
    }
}
