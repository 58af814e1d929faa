// input_event.cpp: what the game keeps of each SDL event.
#include "platform/input_event.h"

namespace {

InputEvent keyInput(InputKind kind, const SDL_Event& event) { return {kind, 0, 0, 0, event.key.keysym.sym}; }

InputEvent buttonInput(InputKind kind, const SDL_Event& event)
{
    // The values fill InputEvent by position: kind, x, y, button, key. A button event therefore
    // carries key 0, and a key event carries button 0 at (0, 0).
    return {kind, event.button.x, event.button.y, event.button.button, 0};
}

} // namespace

InputEvent inputEventOf(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_NOEVENT:
        return {};
    case SDL_KEYDOWN:
        return keyInput(InputKind::KeyDown, event);
    case SDL_KEYUP:
        return keyInput(InputKind::KeyUp, event);
    case SDL_MOUSEMOTION:
        return {InputKind::Motion, event.motion.x, event.motion.y, 0, 0};
    case SDL_MOUSEBUTTONDOWN:
        return buttonInput(InputKind::ButtonDown, event);
    case SDL_MOUSEBUTTONUP:
        return buttonInput(InputKind::ButtonUp, event);
    case SDL_QUIT:
        return {InputKind::Quit};
    // Other event types still count as an arrival, so one that follows a held click ends it.
    default:
        return {InputKind::Other};
    }
}

int takeInputEvent(int (*take)(SDL_Event* event), InputEvent* event)
{
    SDL_Event taken;
    const int got = take(&taken);
    // `taken` starts uninitialised, so it is converted only once a nonzero return says that `take`
    // has filled it.
    if (got)
        *event = inputEventOf(taken);
    return got;
}
