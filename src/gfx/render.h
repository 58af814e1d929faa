// render.h: composition of a frame from the match, and showing it.
//
// placeFrame alone writes the rectangles the rules read: the target marker,
// the ball, both goals and, while the results show, the play button (16-bit
// x and y). drawFrame paints, in order: pitch, clock, score, target marker,
// Yellow then Red players, ball, bottom goal, top goal, intro, results
// overlay, skipping an absent picture. renderFrame, the last block of every
// step, places, then, unless the platform wants no frame this pass, tells the
// platform the frame's layers, paints the frame where the platform says it
// changed (pixel for pixel what painting it whole would give) and shows it.
#pragma once

#include "platform/presenter.h"

void renderFrame();

// Writes targetRect, ballRect, bottomGoalRect, topGoalRect and, while
// matchOver is set, playButtonRect; draws nothing.
void placeFrame();

// Paints the whole scene onto match.screen, within its clip rectangle, from
// the positions placeFrame wrote; writes nothing of the match.
void drawFrame();

// Whether drawFrame paints every pixel of the screen, so that a frame shows
// nothing of the frames before it: an opaque pitch over the whole window.
bool frameCoversScreen();

// The layers drawFrame would paint now, slot for slot in drawing order: the
// pitch first (covering the screen when it is opaque and as large), each text
// with its font and numbers, each picture where it is drawn.
FrameLayers frameLayers();
