// main_loop.cpp: the endless loop and its pass.
#include "shell/main_loop.h"

#include "gfx/render.h"
#include "match/input.h"
#include "match/match_state.h"
#include "match/step.h"
#include "platform/input_event.h"
#include "platform/platform.h"

// The bodies hand a key on as SDL numbers it, and the rules know Escape by its number.
static_assert(escapeKey == SDLK_ESCAPE);

bool rulesRead(const SDL_Event& event) { return rulesRead(inputEventOf(event)); }

bool endsGame(const SDL_Event& event) { return endsGame(inputEventOf(event)); }

void runOnePass()
{
    platformPollEvent(&match.lastEvent);
    handleEvent();
    stepMatch();
    renderFrame();
}

void runMainLoop()
{
    for (;;)
        runOnePass();
}
