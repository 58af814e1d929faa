// text.cpp: formatted text drawn glyph by glyph from a bitmap font's sheet.
#include "gfx/text.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr size_t textCapacity = 1024;

// Cuts the text at textCapacity - 1 characters; a format that fails yields empty text.
void formatText(char (&text)[textCapacity], const char* format, va_list arguments)
{
    if (std::vsnprintf(text, textCapacity, format, arguments) < 0)
        text[0] = '\0';
}

// Each byte is an unsigned code: bytes above 127 read entries 128 to 255, never a negative index.
int glyphWidth(const BitmapFont* font, char character) { return font->widths[static_cast<unsigned char>(character)]; }

// The glyph sits centred in its cell, and glyphOverhang columns more than its advance
// are taken so the blended edge overlaps the next glyph's first columns. Returns the advance.
int drawGlyph(SDL_Surface* destination, const BitmapFont* font, int x, int y, char character)
{
    const unsigned char code = static_cast<unsigned char>(character);
    const int cell = font->cellSize;
    const int width = glyphWidth(font, character);
    const int sourceX = (code % 16) * cell + cell / 2 - width / 2;
    const int sourceY = (code / 16) * cell;
    blitGlyph(destination, font->surface.get(), x, y, width + glyphOverhang, cell, sourceX, sourceY);
    return width;
}

} // namespace

void drawText(SDL_Surface* destination, const BitmapFont* font, int x, int y, const char* format, ...)
{
    if (!font)
        return;
    char text[textCapacity];
    va_list arguments;
    va_start(arguments, format);
    formatText(text, format, arguments);
    va_end(arguments);
    int advance = 0;
    for (const char* c = text; *c; ++c)
        advance += drawGlyph(destination, font, x + advance, y, *c);
}

int textWidth(const BitmapFont* font, const char* format, ...)
{
    if (!font)
        return 0;
    char text[textCapacity];
    va_list arguments;
    va_start(arguments, format);
    formatText(text, format, arguments);
    va_end(arguments);
    int width = 0;
    for (const char* c = text; *c; ++c)
        width += glyphWidth(font, *c);
    return width;
}

// SDL_Rect holds 16-bit coordinates, so each is cut to its low 16 bits here.
void blitGlyph(SDL_Surface* destination, SDL_Surface* source, int x, int y, int width, int height, int sourceX,
               int sourceY)
{
    SDL_Rect from{static_cast<Sint16>(sourceX), static_cast<Sint16>(sourceY), static_cast<Uint16>(width),
                  static_cast<Uint16>(height)};
    SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_UpperBlit(source, &from, destination, &to);
}
