// event_line.h: the script line a recording writes for an event, for tests that name or compare events by it.
#pragma once

#include "replay/script.h"

#include <SDL.h>
#include <string>

inline std::string eventLine(const SDL_Event& event)
{
    char chars[maxWrittenLineLength];
    ScriptText text{chars, sizeof chars};
    appendEventLine(text, event);
    return {chars, text.length};
}
