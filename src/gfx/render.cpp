// render.cpp: a frame drawn from the match, pitch upward, where it changed, then shown.
#include "gfx/render.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "match/match_state.h"
#include "platform/platform_frame.h"

namespace {

// The scoreboard's two texts along the window's top edge.
constexpr int16_t scoreboardTop = 10;
constexpr int16_t clockLeft = 10;
constexpr int16_t scoreLeft = 455;

// SDL_Rect holds 16-bit coordinates, so each is cut to its low 16 bits here.
SDL_Rect rectAt(int32_t x, int32_t y)
{
    SDL_Rect rect{};
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    return rect;
}

// Where the rules placed a picture.
SDL_Rect rectAt(PicturePlace place) { return rectAt(place.x, place.y); }

// The blit gets a copy: SDL moves a rectangle clipped on the left or top.
void drawPicture(SDL_Surface* picture, const SDL_Rect& where)
{
    if (!picture)
        return;
    SDL_Rect destination = where;
    SDL_UpperBlit(picture, nullptr, assets.screen, &destination);
}

// Centred on the window by halves of each size, taken one operand at a time.
SDL_Rect centredPlace(int width, int height)
{
    return rectAt(pictureWidth(assets.screen) / 2 - width / 2, pictureHeight(assets.screen) / 2 - height / 2);
}

SDL_Rect pitchPlace() { return centredPlace(pictureWidth(assets.fieldImage), pictureHeight(assets.fieldImage)); }
SDL_Rect introPlace() { return centredPlace(pictureWidth(assets.introImage), pictureHeight(assets.introImage)); }

// Both result pictures are placed by the win picture's size.
SDL_Rect resultPlace() { return centredPlace(pictureWidth(assets.winImage), pictureHeight(assets.winImage)); }
SDL_Surface* resultImage() { return match.redWon ? assets.winImage : assets.loseImage; }

// A scoreboard text: where it starts and the two numbers its format shows.
struct ScoreboardText {
    int16_t left;
    const char* format;
    int32_t first, second;
};

ScoreboardText clockText() { return {clockLeft, "Time %d : %d", match.minutes, static_cast<int32_t>(match.seconds)}; }
ScoreboardText scoreText() { return {scoreLeft, "Red: %d - Yellow: %d", match.redScore, match.yellowScore}; }

// A picture where the scene shows it; a hidden overlay keeps its place in the
// scene (and its slot among the layers) and draws nothing.
struct ScenePicture {
    SDL_Surface* picture;
    SDL_Rect place;
    bool shown = true;
};

ScenePicture pictureAt(SDL_Surface* picture, int32_t x, int32_t y) { return {picture, rectAt(x, y)}; }

// The scene, bottom to top: every picture and text a frame shows, each handed
// to `visit` in drawing order. Painting and the layer list both walk it, so a
// picture added here is drawn and tracked alike. Red's players come after
// Yellow's so that Red stands on top where two players overlap.
template <typename Visit>
void walkScene(Visit&& visit)
{
    visit(ScenePicture{assets.fieldImage, pitchPlace()});
    visit(clockText());
    visit(scoreText());
    visit(ScenePicture{assets.targetImage, rectAt(match.targetRect)});
    for (const YellowPlayer& player : match.yellowTeam)
        visit(pictureAt(assets.yellowPlayerImage, player.x, player.y));
    for (const RedPlayer& player : match.redTeam)
        visit(pictureAt(assets.redPlayerImage, player.x, player.y));
    visit(ScenePicture{assets.ballImage, rectAt(match.ballRect)});
    visit(ScenePicture{assets.bottomGoalImage, rectAt(match.bottomGoalRect)});
    visit(ScenePicture{assets.topGoalImage, rectAt(match.topGoalRect)});
    visit(ScenePicture{assets.introImage, introPlace(), match.introShown});
    visit(ScenePicture{assets.playButtonImage, rectAt(match.playButtonRect), match.matchOver});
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
        drawText(assets.screen, assets.font, text.left, scoreboardTop, text.format, text.first, text.second);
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
        const BitmapFont* font = assets.font;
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
        SDL_SetClipRect(assets.screen, &area);
        drawFrame();
    }
    SDL_SetClipRect(assets.screen, nullptr);
}

} // namespace

// Only a plain copy overwrites every pixel it covers: a keyed or blended pitch
// lets the screen beneath show through.
bool frameCoversScreen()
{
    const SDL_Surface* pitch = assets.fieldImage;
    if (!pitch || !assets.screen || (pitch->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)))
        return false;
    const SDL_Rect where = pitchPlace();
    return where.x <= 0 && where.y <= 0 && where.x + pitch->w >= assets.screen->w &&
           where.y + pitch->h >= assets.screen->h;
}

FrameLayers frameLayers()
{
    FrameLayers frame;
    frame.width = pictureWidth(assets.screen);
    frame.height = pictureHeight(assets.screen);
    frame.backgroundCovers = frameCoversScreen();
    walkScene(SceneLayers{frame});
    return frame;
}

void drawFrame() { walkScene(ScenePainter{}); }

void renderFrame()
{
    if (!platformWantsFrame())
        return;
    const FrameChanges changes = platformFrameChanges(frameLayers());
    drawChanges(changes);
    platformShowFrame(assets.screen, changes);
}
