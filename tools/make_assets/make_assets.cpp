// make_assets.cpp: tarvolo-make-assets draws every picture and synthesises every sound of the game.
//
// From code alone (no image or sound files go in) it writes below DATA_DIR the
// pitch "campo", the intro, both teams' player sprites, both goals, the ball,
// the target marker, the win and lose banners and the play button as BMP
// files (keyed sprites as 8-bit palettised pictures whose top-left pixel is the
// transparent colour), the kick "chute", the whistle "pito" and the final
// whistle "final" as 22050 Hz 16-bit stereo WAV files, and the game's bitmap
// font in DATA_DIR/font1, rasterised with FreeType from DejaVu Sans Bold, and
// the window's icon "icon" (a keyed BMP of 32 pixels); it also writes the
// desktop icon below ICON_DIR, as PNG pictures of 16 to 256 pixels
// (NxN/tarvolo.png) and as SVG (scalable/tarvolo.svg). Every byte comes
// from fixed numbers and a fixed-seed noise generator, so a run gives the same
// files each time (only the text depends on the installed FreeType). To
// refresh the committed assets, from the project root:
//   cmake -S . -B build-assets && cmake --build build-assets --target tarvolo-make-assets
//   build-assets/tools/tarvolo-make-assets data dist/icons
#include "byte_output.h"
#include "game_font.h"
#include "pictures.h"
#include "sounds.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvolo-make-assets DATA_DIR ICON_DIR\n");
        return 2;
    }
    std::string data = argv[1];
    writePitch(data + "/campo");
    writePanels(data);
    writeSprites(data);
    writeSounds(data);
    writeGameFont(data + "/font1");
    writeWindowIcon(data + "/icon");
    writeIcons(argv[2]);
    return 0;
}
