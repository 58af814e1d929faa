// fixtures.h: a headless SDL display and small pictures of chosen sizes for tests.
#pragma once

#include "gfx/assets.h"
#include "gfx/sdl_owners.h"
#include "match/match_state.h"
#include "pixel_reader.h"

#include <SDL.h>
#include <iterator>
#include <string>
#include <utility>

// The dummy-driver display, set up once for the whole test binary.
SDL_Surface* testScreen();

// A picture of the given size in the display format, filled with one colour.
// The tests keep every picture they make until the binary ends.
SDL_Surface* solidPicture(int width, int height, Uint8 red, Uint8 green, Uint8 blue);

// A fresh world (as right after the record is created) with no pictures and
// a clear virtual platform, drawing onto the test screen, whose size it measures.
void resetMatch();

// resetMatch, then pictures of the sizes the rules are tested with: a 600 x 670
// pitch, a 15 x 15 ball, 30 x 30 players, 160 x 60 goals, a 200 x 100 intro,
// win and lose pictures and a 120 x 40 play button (any picture the game adds,
// 12 x 12), measured, then the formation and the places the rules read, as a
// step leaves them (the goals: top (220, 5), bottom (220, 605)).
void useStandardPictures();

// Positions compared as pairs, so a failure prints both coordinates.
using Position = std::pair<int32_t, int32_t>;
template <typename Player>
Position where(const Player& player)
{
    return {player.x, player.y};
}
Position whereBall();

// Names a row of a table of cases by its place in the table, for SCOPED_TRACE.
template <typename Table, typename Row>
std::string rowOf(const Table& table, const Row& row)
{
    return "row " + std::to_string(&row - &*std::begin(table));
}

// The ball at (x, y), held by `holder`.
void putBall(int32_t x, int32_t y, Possession holder);

// The colour of a pixel as 8-bit red, green, blue.
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
// The pixel at (x, y) of a surface of 1, 2 or 4 bytes a pixel.
Rgb surfacePixel(SDL_Surface* surface, int x, int y);
// The pixel at (x, y) of the test screen.
inline Rgb screenPixel(int x, int y) { return surfacePixel(testScreen(), x, y); }
