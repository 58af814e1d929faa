// placing.cpp: the target marker, the ball, the goals and the play button put in their places.
#include "match/placing.h"

#include "match/match_state.h"

namespace {

// Each goal stands this far inside the pitch picture's top or bottom edge.
constexpr int32_t goalLineInset = 5;
// The play button's top edge lies this far below the window's middle.
constexpr int32_t playButtonDrop = 40;

// A place holds 16-bit coordinates, so each is cut to its low 16 bits here.
void placeAt(PicturePlace& place, int32_t x, int32_t y)
{
    place.x = static_cast<int16_t>(x);
    place.y = static_cast<int16_t>(y);
}

void placeSprites()
{
    placeAt(match.targetRect, match.targetX, match.targetY);
    placeAt(match.ballRect, match.ballX, match.ballY);
}

// Placed on the pitch picture's own size, without its centring offset, as the formation is.
void placeGoals()
{
    const PictureSize pitch = match.sizes.field;
    const PictureSize bottom = match.sizes.bottomGoal;
    const PictureSize top = match.sizes.topGoal;
    placeAt(match.bottomGoalRect, pitch.width / 2 - bottom.width / 2, pitch.height - bottom.height - goalLineInset);
    placeAt(match.topGoalRect, pitch.width / 2 - top.width / 2, goalLineInset);
}

void placePlayButton()
{
    const PictureSize screen = match.sizes.screen;
    placeAt(match.playButtonRect, screen.width / 2 - match.sizes.playButton.width / 2,
            screen.height / 2 + playButtonDrop);
}

} // namespace

void placePictures()
{
    placeSprites();
    placeGoals();
    if (match.matchOver)
        placePlayButton();
}
