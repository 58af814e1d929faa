// pictures.h: every picture of the game and the desktop icon.
#pragma once

#include <string>

void writePitch(const std::string& path);
// The keyed sprites: players, goals, ball and target marker.
void writeSprites(const std::string& dataFolder);
// The pictures with words in them: intro, win and lose banners and the play button.
void writePanels(const std::string& dataFolder);
// The desktop icon as PNG pictures ICON_FOLDER/NxN/tarvolo.png of 16 to 256
// pixels, and as the SVG ICON_FOLDER/scalable/tarvolo.svg of the same drawing.
void writeIcons(const std::string& iconFolder);
// The same drawing, 32 pixels wide, as the window's icon: a keyed BMP like the sprites.
void writeWindowIcon(const std::string& path);
