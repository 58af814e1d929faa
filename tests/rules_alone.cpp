// rules_alone.cpp: the rules linked with no SDL and no body but a stand-in seam, playing a match to its end.
//
// The program is built from tarvolo_rules alone, without SDL's headers or
// libraries, so that it builds at all shows the rules need nothing of SDL. The
// seam here is a counter for a clock, a list of events and a tally of sounds.
// It clicks the title away, lets three minutes pass, and checks what the rules
// did: the formation from the sizes it gave, the clock run out, the final
// whistle blown, the play button placed, then Escape ending the run with status 0.
#include "match/input.h"
#include "match/match_state.h"
#include "match/step.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace {

uint32_t ticks = 0;
int finalWhistles = 0;
const InputEvent* nextEvent = nullptr;
const InputEvent* lastEvent = nullptr;

bool failed = false;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "rules_alone: %s\n", what);
        failed = true;
    }
}

void pass()
{
    platformPollEvent(&match.lastEvent);
    handleEvent();
    stepMatch();
    ticks += 16;
}

} // namespace

uint32_t platformTicks() { return ticks; }
void platformDelay(uint32_t ms) { ticks += ms; }
void platformPlaySound(int channel) { finalWhistles += channel == finalWhistleChannel; }

int platformPollEvent(InputEvent* event)
{
    if (nextEvent == lastEvent)
        return 0;
    *event = *nextEvent++;
    return 1;
}

void platformExit(int status)
{
    check(status == 0, "Escape ended the run with another status");
    check(match.matchOver && !match.redWon, "the match did not end, or Red won with no one steering it");
    check(finalWhistles == 1, "the final whistle was not blown once");
    std::exit(failed ? 1 : 0);
}

int main()
{
    match.sizes = {{600, 670}, {600, 670}, {30, 30}, {30, 30}, {160, 60}, {160, 60}, {15, 15}, {120, 40}};
    layOutFormation();
    check(match.ballX == 293 && match.ballY == 328, "the ball is not on the kick-off spot of the sizes given");
    const InputEvent events[] = {{InputKind::ButtonDown, 300, 600, 1, 0}, {InputKind::ButtonUp, 300, 600, 1, 0}};
    nextEvent = events;
    lastEvent = events + 2;
    for (int i = 0; i < 2; ++i)
        pass();
    check(!match.introShown && !match.waiting, "the click did not end the title");
    // Three minutes and a little more, at 16 ms a pass, ticks from zero.
    for (int i = 0; i < 3 * 60 * 1000 / 16 + 100; ++i)
        pass();
    check(match.playButtonRect == PicturePlace{240, 375}, "the step did not place the play button over the results");
    const InputEvent escape[] = {{InputKind::KeyDown, 0, 0, 0, escapeKey}};
    nextEvent = escape;
    lastEvent = escape + 1;
    pass();
    std::fputs("rules_alone: Escape did not end the run\n", stderr);
    return 1;
}
