// render.h: composition of a frame from the match and the loaded assets, and showing it.
//
// drawFrame paints, in order: pitch, clock, score, target marker, Yellow then
// Red players, ball, bottom goal, top goal, intro, results overlay, skipping
// an absent picture, each where the rules placed it (match/placing.h).
// renderFrame, the end of every pass after the step, does nothing unless the
// platform wants a frame this pass; then it tells the platform the frame's
// layers, paints the frame where the platform says it changed (pixel for
// pixel what painting it whole would give) and shows it. It writes nothing of
// the match.
#pragma once

#include "platform/presenter.h"

void renderFrame();

// Paints the whole scene onto assets.screen, within its clip rectangle, from
// the places the rules wrote; writes nothing of the match.
void drawFrame();

// Whether drawFrame paints every pixel of the screen, so that a frame shows
// nothing of the frames before it: an opaque pitch over the whole window.
bool frameCoversScreen();

// The layers drawFrame would paint now, slot for slot in drawing order: the
// pitch first (covering the screen when it is opaque and as large), each text
// with its font and numbers, each picture where it is drawn.
FrameLayers frameLayers();
