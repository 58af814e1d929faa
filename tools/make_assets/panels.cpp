// panels.cpp: the pictures with words: the intro, the win and lose banners and the play button.
#include "pictures.h"

#include "canvas.h"
#include "figures.h"
#include "glyphs.h"
#include "image_files.h"

#include <string>
#include <vector>

namespace {

// Paints the intro, the two result banners and the play button, and writes each as a BMP. The
// banners and the button start from a transparent canvas, get a glossy plate and outlined text,
// and are saved with a key colour so that their rounded corners vanish. The intro fills its whole
// canvas and is saved as an opaque picture. Everything is painted back to front, and each function
// opens a face at the size it needs and closes it again.
const Colour transparent{0, 0, 0, 0};
const Colour white = rgb(255, 255, 255);
const Colour gold = rgb(255, 214, 64);

// The game lays the result banner over the window's middle and the play button
// 40 pixels below that middle, so a banner of at most 72 rows leaves it clear.
constexpr int bannerWidth = 360;
constexpr int bannerHeight = 72;
constexpr int buttonWidth = 140;
constexpr int buttonHeight = 40;
constexpr int introWidth = 440;
constexpr int introHeight = 320;

// The colours of one plate and its words; top and bottom are the ends of the gradient.
struct Finish {
    Colour top, bottom, border, textOutline;
};

// A rounded plate: a border, a top-to-bottom gradient and a soft gloss on its upper half.
void drawPlate(Canvas& canvas, double radius, const Finish& finish, double border)
{
    double w = canvas.width, h = canvas.height;
    fillShape(canvas, roundedRectShape(0, 0, w, h, radius), finish.border);
    // Taking the border off the radius as well keeps both corner curves around the same centre, so
    // the rim is equally wide all round: a banner has 16 outside and 13 inside.
    fillShape(canvas, roundedRectShape(border, border, w - border, h - border, radius - border),
              [&finish, h](double, double y) { return mixColours(finish.top, finish.bottom, y / h); });
    // The gloss sits two pixels inside the border and ends at half height. On a banner that is
    // rows 5 to 36 with a corner radius of 11.
    double gloss = border + 2;
    fillShape(canvas, roundedRectShape(gloss, gloss, w - gloss, h / 2, radius - gloss), rgb(255, 255, 255, 0.16));
}

void writeBanner(const std::string& path, const std::string& words, const Finish& finish)
{
    Canvas canvas = makeCanvas(bannerWidth, bannerHeight, transparent);
    drawPlate(canvas, 16, finish, 3);
    // The centres lie 38 pixels from either end, so each ball covers 22.5 to 53.5 pixels from its
    // edge. The words are centred between them without a width check, so longer text could run
    // into the balls.
    for (double x : {38.0, bannerWidth - 38.0})
        drawBall(canvas, x, bannerHeight / 2.0, 15.5);
    TypeFace face = openTypeFace(boldFontPath, 40);
    drawCentredText(canvas, face, words, bannerWidth / 2.0, 50, white, finish.textOutline);
    closeTypeFace(face);
    writeKeyedBmp(path, canvas);
}

void writePlayButton(const std::string& path)
{
    Canvas canvas = makeCanvas(buttonWidth, buttonHeight, transparent);
    drawPlate(canvas, 11, {rgb(86, 190, 92), rgb(28, 118, 44), rgb(14, 62, 24), rgb(14, 62, 24)}, 2);
    TypeFace face = openTypeFace(boldFontPath, 18);
    drawCentredText(canvas, face, "Play again", buttonWidth / 2.0, 27, white, rgb(14, 62, 24));
    closeTypeFace(face);
    writeKeyedBmp(path, canvas);
}

// --- intro ----------------------------------------------------------------

struct Instruction {
    std::vector<std::string> lines;
};

// Each inner string is one drawn line. Nothing wraps text, so the breaks are placed by hand to fit
// the intro's width.
const std::vector<Instruction> howToPlay{
    {{"Click on the pitch to set where your", "ball carrier runs."}},
    {{"Click in the top goal while you hold", "the ball to shoot."}},
    {{"A match lasts three minutes."}},
    {{"Escape quits."}},
};

// A dark little pitch: mown stripes inside a white touchline.
void drawIntroGround(Canvas& canvas)
{
    // The dark fill covers the full canvas first; the stripes start 6 pixels in and leave it
    // visible as a frame.
    fillShape(canvas, rectShape(0, 0, introWidth, introHeight), rgb(16, 40, 24));
    fillShape(canvas, rectShape(6, 6, introWidth - 6, introHeight - 6),
              [](double, double y) { return static_cast<int>(y / 32) % 2 == 0 ? rgb(30, 76, 40) : rgb(25, 66, 35); });
    // Cutting the inner rectangle out of the outer one leaves a line two pixels wide, with the
    // stripes untouched inside it.
    Shape outer = rectShape(12, 12, introWidth - 12, introHeight - 12);
    Shape inner = rectShape(14, 14, introWidth - 14, introHeight - 14);
    fillShape(canvas, shapeMinus(outer, inner), rgb(236, 242, 232, 0.85));
}

void drawIntroTitle(Canvas& canvas)
{
    TypeFace face = openTypeFace(boldFontPath, 46);
    drawCentredText(canvas, face, "Tarvolo", introWidth / 2.0, 72, gold, rgb(20, 30, 16));
    closeTypeFace(face);
    drawFootballer(canvas, redKit, Facing::Up, 52, 30, 1.4);
    drawFootballer(canvas, yellowKit, Facing::Down, introWidth - 52 - 42, 30, 1.4);
    fillShape(canvas, rectShape(40, 90, introWidth - 40, 92), rgb(236, 242, 232, 0.6));
}

void drawHowToPlay(Canvas& canvas)
{
    TypeFace face = openTypeFace(regularFontPath, 16);
    // Lines are 21 pixels apart, with 8 more after each item. The items start at 124, 174, 224 and
    // 253, so the last line stands just above the start prompt's plate at 262. One more line would
    // run into it.
    double baseline = 124;
    for (const Instruction& item : howToPlay) {
        // Drawn once per item, not per line, so a continued line has no bullet. The centre is
        // raised 5 pixels from the baseline to sit level with the letters.
        drawBall(canvas, 45, baseline - 5, 5.5);
        for (const std::string& line : item.lines) {
            drawTextLine(canvas, face, line, 60, baseline, white);
            baseline += 21;
        }
        baseline += 8;
    }
    closeTypeFace(face);
}

void drawStartPrompt(Canvas& canvas)
{
    double middle = introWidth / 2.0;
    // The plate is 184 by 36 pixels; a radius of 18 is half its height and makes the ends
    // semicircles.
    fillShape(canvas, roundedRectShape(middle - 92, 262, middle + 92, 298, 18), rgb(12, 34, 18, 0.75));
    TypeFace face = openTypeFace(boldFontPath, 22);
    drawCentredText(canvas, face, "Click to start", middle, 288, gold, rgb(12, 34, 18));
    closeTypeFace(face);
}

void writeIntro(const std::string& path)
{
    Canvas canvas = makeCanvas(introWidth, introHeight, rgb(0, 0, 0));
    // The ground has to come first, since it paints over the entire canvas.
    drawIntroGround(canvas);
    drawIntroTitle(canvas);
    drawHowToPlay(canvas);
    drawStartPrompt(canvas);
    writeOpaqueBmp(path, canvas);
}

} // namespace

// The names carry no extension although the contents are BMP, and the data folder must already be
// usable as a path prefix without a trailing slash.
void writePanels(const std::string& dataFolder)
{
    writeIntro(dataFolder + "/intro");
    writeBanner(dataFolder + "/win", "You win!",
                {rgb(255, 222, 92), rgb(214, 142, 18), rgb(122, 78, 8), rgb(110, 66, 6)});
    writeBanner(dataFolder + "/lose", "You lose",
                {rgb(170, 56, 56), rgb(92, 22, 28), rgb(44, 10, 12), rgb(44, 10, 12)});
    writePlayButton(dataFolder + "/bplay");
}
