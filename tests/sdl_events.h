// sdl_events.h: SDL events built as SDL hands them out, for tests and benchmarks alike.
#pragma once

#include <SDL.h>

inline SDL_Event bareEvent(Uint8 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

inline SDL_Event buttonEvent(Uint8 type, Uint16 x, Uint16 y, Uint8 button)
{
    SDL_Event event = bareEvent(type);
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event pressEvent(Uint16 x, Uint16 y, Uint8 button = SDL_BUTTON_LEFT)
{
    return buttonEvent(SDL_MOUSEBUTTONDOWN, x, y, button);
}

inline SDL_Event releaseEvent(Uint16 x, Uint16 y, Uint8 button = SDL_BUTTON_LEFT)
{
    return buttonEvent(SDL_MOUSEBUTTONUP, x, y, button);
}

inline SDL_Event motionEvent(Uint16 x, Uint16 y)
{
    SDL_Event event = bareEvent(SDL_MOUSEMOTION);
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL_KEYDOWN or SDL_KEYUP.
inline SDL_Event keyEvent(Uint8 type, SDLKey symbol)
{
    SDL_Event event = bareEvent(type);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = symbol;
    return event;
}
