// icon.cpp: the 128 x 128 desktop icon: a ball on the centre spot of a little pitch.
#include "pictures.h"

#include "canvas.h"
#include "figures.h"
#include "image_files.h"

namespace {

constexpr int iconSide = 128;
const Colour chalk = rgb(244, 248, 240, 0.92);

void drawIconPitch(Canvas& canvas)
{
    double s = iconSide;
    fillShape(canvas, roundedRectShape(2, 2, s - 2, s - 2, 24), rgb(30, 82, 36));
    fillShape(canvas, roundedRectShape(5, 5, s - 5, s - 5, 21), [](double, double y) {
        return static_cast<int>((y - 4) / 15) % 2 == 0 ? rgb(84, 164, 66) : rgb(70, 146, 56);
    });
    Shape outer = roundedRectShape(13, 13, s - 13, s - 13, 4);
    fillShape(canvas, shapeMinus(outer, roundedRectShape(16, 16, s - 16, s - 16, 2)), chalk);
    fillShape(canvas, rectShape(14, s / 2 - 1.5, s - 14, s / 2 + 1.5), chalk);
    fillShape(canvas, ringShape(s / 2, s / 2, 30, 3), chalk);
    for (double top : {14.0, s - 30.0}) {
        Shape area = rectShape(s / 2 - 22, top, s / 2 + 22, top + 16);
        fillShape(canvas, shapeMinus(area, rectShape(s / 2 - 19, top + 3, s / 2 + 19, top + 13)), chalk);
    }
}

} // namespace

void writeIcon(const std::string& path)
{
    Canvas canvas = makeCanvas(iconSide, iconSide, Colour{0, 0, 0, 0});
    drawIconPitch(canvas);
    fillShape(canvas, ellipseShape(iconSide / 2.0 + 5, iconSide / 2.0 + 8, 25, 21), rgb(0, 0, 0, 0.3));
    drawBall(canvas, iconSide / 2.0, iconSide / 2.0, 26);
    writePng(path, canvas);
}
