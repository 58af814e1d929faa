// assets.cpp: the loaded assets' one record.
#include "gfx/assets.h"

LoadedAssets assets;

int pictureWidth(const SDL_Surface* picture) { return picture ? picture->w : 0; }
int pictureHeight(const SDL_Surface* picture) { return picture ? picture->h : 0; }
