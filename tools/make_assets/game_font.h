// game_font.h: the game's bitmap font: a 16 x 16 sheet of glyph coverage and a table of advance widths.
#pragma once

#include <string>

// Writes font.ini, font.raw and font.dat into the font folder.
void writeGameFont(const std::string& fontFolder);
