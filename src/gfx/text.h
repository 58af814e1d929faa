// text.h: printf-style text drawn with a BitmapFont, one glyph blit a character.
//
// The text is formatted into a 1024-byte buffer on the stack and cut at 1023
// characters. Each byte is an unsigned code; the pen advances by its width.
// Nothing is drawn from an absent font.
#pragma once

#include "gfx/font.h"

#include <SDL.h>

// Each glyph is drawn this many columns past its advance, so a text's pixels
// reach textWidth + glyphOverhang to the right of where it starts.
constexpr int glyphOverhang = 2;

void drawText(SDL_Surface* destination, const BitmapFont* font, int x, int y, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int textWidth(const BitmapFont* font, const char* format, ...) __attribute__((format(printf, 2, 3)));
void blitGlyph(SDL_Surface* destination, SDL_Surface* source, int x, int y, int width, int height, int sourceX,
               int sourceY);
