// render.cpp: one whole frame drawn from the match, pitch upward, then shown.
#include "gfx/render.h"

#include "gfx/text.h"
#include "platform/platform.h"
#include "shell/match_state.h"

namespace {

// The scoreboard's two texts along the window's top edge.
constexpr int16_t scoreboardTop = 10;
constexpr int16_t clockLeft = 10;
constexpr int16_t scoreLeft = 455;
// Each goal stands this far inside the pitch picture's top or bottom edge.
constexpr int32_t goalLineInset = 5;
// The play button's top edge lies this far below the window's middle.
constexpr int32_t playButtonDrop = 40;

// SDL_Rect holds 16-bit coordinates, so each is cut to its low 16 bits here.
void placeRect(SDL_Rect& rect, int32_t x, int32_t y)
{
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
}

// The blit gets a copy: SDL moves a rectangle clipped on the left or top, and
// the stored rectangles must keep the place the hit tests expect.
void drawPicture(SDL_Surface* picture, const SDL_Rect& where)
{
    if (!picture)
        return;
    SDL_Rect destination = where;
    SDL_UpperBlit(picture, nullptr, match.screen, &destination);
}

void drawPictureAt(SDL_Surface* picture, int32_t x, int32_t y)
{
    SDL_Rect where{};
    placeRect(where, x, y);
    drawPicture(picture, where);
}

// Centred on the window by halves of each size, taken one operand at a time.
SDL_Rect centredPlace(int width, int height)
{
    SDL_Rect where{};
    placeRect(where, pictureWidth(match.screen) / 2 - width / 2, pictureHeight(match.screen) / 2 - height / 2);
    return where;
}

void drawCentred(SDL_Surface* picture, int width, int height) { drawPicture(picture, centredPlace(width, height)); }

void drawScoreboard()
{
    drawText(match.screen, match.font, clockLeft, scoreboardTop, "Time %d : %d", match.minutes, match.seconds);
    drawText(match.screen, match.font, scoreLeft, scoreboardTop, "Red: %d - Yellow: %d", match.redScore,
             match.yellowScore);
}

// Where the target marker, the ball, the goals and (over the results) the
// play button stand: the rectangles the hit tests and both teams read.
void placeSprites()
{
    placeRect(match.targetRect, match.targetX, match.targetY);
    placeRect(match.ballRect, match.ballX, match.ballY);
}

// Placed on the pitch picture's own size, without its centring offset, as the formation is.
void placeGoals()
{
    const int pitchWidth = pictureWidth(match.fieldImage);
    const int pitchHeight = pictureHeight(match.fieldImage);
    const SDL_Surface* bottom = match.bottomGoalImage;
    const SDL_Surface* top = match.topGoalImage;
    placeRect(match.bottomGoalRect, pitchWidth / 2 - pictureWidth(bottom) / 2,
              pitchHeight - pictureHeight(bottom) - goalLineInset);
    placeRect(match.topGoalRect, pitchWidth / 2 - pictureWidth(top) / 2, goalLineInset);
}

void placePlayButton()
{
    placeRect(match.playButtonRect, pictureWidth(match.screen) / 2 - pictureWidth(match.playButtonImage) / 2,
              pictureHeight(match.screen) / 2 + playButtonDrop);
}

// Red goes second so it stands over Yellow where two players overlap.
void drawPlayers()
{
    for (const YellowPlayer& player : match.yellowTeam)
        drawPictureAt(match.yellowPlayerImage, player.x, player.y);
    for (const RedPlayer& player : match.redTeam)
        drawPictureAt(match.redPlayerImage, player.x, player.y);
}

// Both result pictures are placed by the win picture's size.
void drawResults()
{
    drawPicture(match.playButtonImage, match.playButtonRect);
    drawCentred(match.redWon ? match.winImage : match.loseImage, pictureWidth(match.winImage),
                pictureHeight(match.winImage));
}

} // namespace

void placeFrame()
{
    placeSprites();
    placeGoals();
    if (match.matchOver)
        placePlayButton();
}

void drawFrame()
{
    drawCentred(match.fieldImage, pictureWidth(match.fieldImage), pictureHeight(match.fieldImage));
    drawScoreboard();
    drawPicture(match.targetImage, match.targetRect);
    drawPlayers();
    drawPicture(match.ballImage, match.ballRect);
    drawPicture(match.bottomGoalImage, match.bottomGoalRect);
    drawPicture(match.topGoalImage, match.topGoalRect);
    if (match.introShown)
        drawCentred(match.introImage, pictureWidth(match.introImage), pictureHeight(match.introImage));
    if (match.matchOver)
        drawResults();
}

// Only a plain copy overwrites every pixel it covers: a keyed or blended pitch
// lets the screen beneath show through.
bool frameCoversScreen()
{
    const SDL_Surface* pitch = match.fieldImage;
    if (!pitch || !match.screen || (pitch->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)))
        return false;
    const SDL_Rect where = centredPlace(pitch->w, pitch->h);
    return where.x <= 0 && where.y <= 0 && where.x + pitch->w >= match.screen->w &&
           where.y + pitch->h >= match.screen->h;
}

void renderFrame()
{
    placeFrame();
    if (!platformWantsFrame())
        return;
    drawFrame();
    platformShowFrame(match.screen);
}
