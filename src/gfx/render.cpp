// render.cpp: a frame drawn from the match, pitch upward, where it changed, then shown.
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

// Centred on the window by halves of each size, taken one operand at a time.
SDL_Rect centredPlace(int width, int height)
{
    SDL_Rect place{};
    placeRect(place, pictureWidth(match.screen) / 2 - width / 2, pictureHeight(match.screen) / 2 - height / 2);
    return place;
}

SDL_Rect pitchPlace() { return centredPlace(pictureWidth(match.fieldImage), pictureHeight(match.fieldImage)); }
SDL_Rect introPlace() { return centredPlace(pictureWidth(match.introImage), pictureHeight(match.introImage)); }

// Both result pictures are placed by the win picture's size.
SDL_Rect resultPlace() { return centredPlace(pictureWidth(match.winImage), pictureHeight(match.winImage)); }
SDL_Surface* resultImage() { return match.redWon ? match.winImage : match.loseImage; }

// A scoreboard text: where it starts and the two numbers its format shows.
struct ScoreboardText {
    int16_t left;
    const char* format;
    int32_t first, second;
};

ScoreboardText clockText() { return {clockLeft, "Time %d : %d", match.minutes, static_cast<int32_t>(match.seconds)}; }
ScoreboardText scoreText() { return {scoreLeft, "Red: %d - Yellow: %d", match.redScore, match.yellowScore}; }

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

// A picture where the scene shows it; a hidden overlay keeps its place in the
// scene (and its slot among the layers) and draws nothing.
struct ScenePicture {
    SDL_Surface* picture;
    SDL_Rect place;
    bool shown = true;
};

ScenePicture pictureAt(SDL_Surface* picture, int32_t x, int32_t y)
{
    SDL_Rect place{};
    placeRect(place, x, y);
    return {picture, place};
}

// The scene, bottom to top: every picture and text a frame shows, each handed
// to `visit` in drawing order. Painting and the layer list both walk it, so a
// picture added here is drawn and tracked alike. Red's players come after
// Yellow's so that Red stands on top where two players overlap.
template <typename Visit>
void walkScene(Visit&& visit)
{
    visit(ScenePicture{match.fieldImage, pitchPlace()});
    visit(clockText());
    visit(scoreText());
    visit(ScenePicture{match.targetImage, match.targetRect});
    for (const YellowPlayer& player : match.yellowTeam)
        visit(pictureAt(match.yellowPlayerImage, player.x, player.y));
    for (const RedPlayer& player : match.redTeam)
        visit(pictureAt(match.redPlayerImage, player.x, player.y));
    visit(ScenePicture{match.ballImage, match.ballRect});
    visit(ScenePicture{match.bottomGoalImage, match.bottomGoalRect});
    visit(ScenePicture{match.topGoalImage, match.topGoalRect});
    visit(ScenePicture{match.introImage, introPlace(), match.introShown});
    visit(ScenePicture{match.playButtonImage, match.playButtonRect, match.matchOver});
    visit(ScenePicture{resultImage(), resultPlace(), match.matchOver});
}

// Paints each part of the scene it is handed onto the screen.
struct ScenePainter {
    void operator()(const ScenePicture& part) const
    {
        if (part.shown)
            drawPicture(part.picture, part.place);
    }
    void operator()(const ScoreboardText& text) const
    {
        drawText(match.screen, match.font, text.left, scoreboardTop, text.format, text.first, text.second);
    }
};

// Layers are listed slot for slot in drawing order, an absent picture or a
// hidden overlay keeping its slot empty, so that frames compare slot by slot.
void addLayer(FrameLayers& frame, const void* source, LayerArea area, int64_t content = 0)
{
    addFrameLayer(frame, source ? FrameLayer{area, source, content} : FrameLayer{});
}

// Lists each part of the scene it is handed as the frame's next layer.
struct SceneLayers {
    FrameLayers& frame;

    void operator()(const ScenePicture& part) const
    {
        const SDL_Surface* picture = part.picture;
        addLayer(frame, part.shown ? picture : nullptr,
                 {part.place.x, part.place.y, pictureWidth(picture), pictureHeight(picture)});
    }
    // A text's pixels lie in its row of glyph cells, from its start to its
    // width and the last glyph's overhang; it shows the font and its two numbers.
    void operator()(const ScoreboardText& text) const
    {
        const BitmapFont* font = match.font;
        const int64_t numbers = int64_t{text.first} << 32 | static_cast<uint32_t>(text.second);
        const int32_t width = font ? textWidth(font, text.format, text.first, text.second) + glyphOverhang : 0;
        addLayer(frame, font, {text.left, scoreboardTop, width, font ? font->cellSize : 0}, numbers);
    }
};

// Draws the whole scene, or the whole scene clipped to each changed area:
// outside them it would paint the pixels the screen already holds.
void drawChanges(const FrameChanges& changes)
{
    if (changes.whole) {
        drawFrame();
        return;
    }
    for (int i = 0; i < changes.count; ++i) {
        SDL_Rect area = changes.rects[i];
        SDL_SetClipRect(match.screen, &area);
        drawFrame();
    }
    SDL_SetClipRect(match.screen, nullptr);
}

} // namespace

void placeFrame()
{
    placeSprites();
    placeGoals();
    if (match.matchOver)
        placePlayButton();
}

// Only a plain copy overwrites every pixel it covers: a keyed or blended pitch
// lets the screen beneath show through.
bool frameCoversScreen()
{
    const SDL_Surface* pitch = match.fieldImage;
    if (!pitch || !match.screen || (pitch->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)))
        return false;
    const SDL_Rect where = pitchPlace();
    return where.x <= 0 && where.y <= 0 && where.x + pitch->w >= match.screen->w &&
           where.y + pitch->h >= match.screen->h;
}

FrameLayers frameLayers()
{
    FrameLayers frame;
    frame.width = pictureWidth(match.screen);
    frame.height = pictureHeight(match.screen);
    frame.backgroundCovers = frameCoversScreen();
    walkScene(SceneLayers{frame});
    return frame;
}

void drawFrame() { walkScene(ScenePainter{}); }

void renderFrame()
{
    placeFrame();
    if (!platformWantsFrame())
        return;
    const FrameChanges changes = platformFrameChanges(frameLayers());
    drawChanges(changes);
    platformShowFrame(match.screen, changes);
}
