// sdl_events.h: SDL events built as SDL hands them out, for tests and benchmarks alike.
#pragma once

#include <SDL.h>
#include <vector>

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

// One event of every type but the key and mouse ones, bare: quit, window,
// joystick, system and user events, of which the rules read only the arrival.
inline std::vector<SDL_Event> bareEventOfEveryOtherType()
{
    std::vector<SDL_Event> events;
    for (int type = SDL_ACTIVEEVENT; type < SDL_NUMEVENTS; ++type)
        if (type < SDL_KEYDOWN || type > SDL_MOUSEBUTTONUP)
            events.push_back(bareEvent(static_cast<Uint8>(type)));
    return events;
}

// SDL_KEYDOWN or SDL_KEYUP.
inline SDL_Event keyEvent(Uint8 type, SDLKey symbol)
{
    SDL_Event event = bareEvent(type);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = symbol;
    return event;
}
