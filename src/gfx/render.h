// render.h: composition of one whole frame from the match, and showing it.
//
// placeFrame alone writes the rectangles the rules read: the target marker,
// the ball, both goals and, while the results show, the play button (16-bit
// x and y). drawFrame paints, in order: pitch, clock, score, target marker,
// Yellow then Red players, ball, bottom goal, top goal, intro, results
// overlay, skipping an absent picture. renderFrame, the last block of every
// step, places, then draws and hands the screen to platformShowFrame unless
// the platform wants no frame this pass.
#pragma once

void renderFrame();

// Writes targetRect, ballRect, bottomGoalRect, topGoalRect and, while
// matchOver is set, playButtonRect; draws nothing.
void placeFrame();

// Paints the whole scene onto match.screen from the positions placeFrame
// wrote; writes nothing of the match.
void drawFrame();

// Whether drawFrame paints every pixel of the screen, so that a frame shows
// nothing of the frames before it: an opaque pitch over the whole window.
bool frameCoversScreen();
